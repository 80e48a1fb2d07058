/*
 * Strips the prefix from a colour text and reads the six hex digits left as an opaque colour.
 */
#include "services/Colours.h"

QColor Colours::toColor(const QString& colour) {
    QString hex = colour.trimmed();
    if (hex.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hex = hex.mid(2);
    else if (hex.startsWith(QLatin1Char('#')))
        hex = hex.mid(1);
    else
        return {};
    if (hex.size() != 6)
        return {};
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    // fromRgb ignores the top byte, 0 here, and sets alpha to 255.
    return ok ? QColor::fromRgb(rgb) : QColor();
}
