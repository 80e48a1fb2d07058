/*
 * Stateless text helpers: capitalizing, zero-padding and random numbers.
 */
#include "services/Strings.h"

#include <QRandomGenerator>

QString Strings::capitalized(const QString& text) {
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString Strings::threeDigits(unsigned number) {
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString Strings::random(int min, int max) {
    const double r = QRandomGenerator::global()->generateDouble(); // [0, 1)
    // For 1 to 100, a draw of 0.995 scales to 99.5, truncates to 99 and gives 100.
    return QString::number(static_cast<qint64>(r * (max - min + 1)) + min);
}
