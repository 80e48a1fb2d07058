#pragma once

#include <QString>

// Screen keys; a screen's name is its key.
class ScreenKeys {
public:
    static inline const QString HOME = QStringLiteral("hme");
    static inline const QString READING = QStringLiteral("shw");
};
