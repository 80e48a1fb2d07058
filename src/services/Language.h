#pragma once

#include <QString>

// Language codes of the interface and of the reading text.
class Language {
public:
    static inline const QString FA = QStringLiteral("fa");
    static inline const QString EN = QStringLiteral("en");
    static inline const QString AR = QStringLiteral("ar");
};
