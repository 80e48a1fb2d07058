#pragma once

#include <QString>

// Alignment codes of setFont; any other code counts as justified.
class Alignment {
public:
    static inline const QString R = QStringLiteral("R");
    static inline const QString L = QStringLiteral("L");
    static inline const QString C = QStringLiteral("C");
    static inline const QString J = QStringLiteral("J");
};
