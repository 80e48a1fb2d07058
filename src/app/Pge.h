#pragma once

#include <QString>

// Screen keys; a screen's name is its key.
class Pge {
public:
    static inline const QString P_Hme = QStringLiteral("hme");
    static inline const QString P_Shw = QStringLiteral("shw");
};
