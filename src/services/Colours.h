#pragma once

#include <QColor>
#include <QString>

// The app's colours, as "#rrggbb" texts (or "0xrrggbb", the numeric form tints take).
class Colours {
public:
    static inline const QString Siah_H = QStringLiteral("#151515");
    static inline const QString Siah_M = QStringLiteral("#333333");
    static inline const QString Zersh_H = QStringLiteral("#400000");
    static inline const QString Zersh_M = QStringLiteral("#660000");
    static inline const QString GS_Zersh_M = QStringLiteral("0x660000");

    // Reads "#rrggbb" or "0xrrggbb"; anything else gives an invalid colour.
    static QColor toColor(const QString& colour);
};
