/*
 * Answers questions about divisions by scanning the lines of qrnDiv on each call, with nothing
 * kept between calls. A line has four fields parted by "|": the kind ("j", "q" or "s"), its
 * number, a chapter and a verse. Juz and hizb quarter share one search, lastStartBefore(), and
 * label() combines the two results. Lines with another number of fields are passed over.
 */
#include "services/QuranDivisions.h"

#include "services/DataSet.h"
#include "services/Language.h"

#include <QStringList>

namespace {
// The number of the last entry of `kind` that starts at or before chapter:verse.
int lastStartBefore(const DataSet& data, QChar kind, int chapter, int verse) {
    // Stays 0 when no entry of this kind starts early enough, which label() takes as unknown.
    int found = 0;
    for (const QString& line : data.qrnDiv) {
        if (line.size() < 2 || line.at(0) != kind || line.at(1) != QLatin1Char('|'))
            continue;
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.size() != 4)
            continue;
        const int c = f.at(2).toInt();
        const int v = f.at(3).toInt();
        // Stopping here relies on the entries of one kind standing in verse order. For 2:150, a
        // start at 2:142 is kept and one at 2:253 ends the scan.
        if (c > chapter || (c == chapter && v > verse))
            break;
        found = f.at(1).toInt();
    }
    return found;
}

QString digits(int n, const QString& language) {
    // The app writes Western digits in both interface languages.
    Q_UNUSED(language);
    return QString::number(n);
}
} // namespace

int QuranDivisions::juz(const DataSet& data, int chapter, int verse) {
    return lastStartBefore(data, QLatin1Char('j'), chapter, verse);
}

int QuranDivisions::hizbQuarter(const DataSet& data, int chapter, int verse) {
    return lastStartBefore(data, QLatin1Char('q'), chapter, verse);
}

bool QuranDivisions::isSajda(const DataSet& data, int chapter, int verse) {
    // The leading bar keeps chapter 7 from matching the end of 17: "|17|206" does not end with
    // "|7|206".
    const QString entry = QStringLiteral("|%1|%2").arg(chapter).arg(verse);
    for (const QString& line : data.qrnDiv) {
        if (line.startsWith(QLatin1String("s|")) && line.endsWith(entry) &&
            line.count(QLatin1Char('|')) == 3)
            return true;
    }
    return false;
}

// When several juz begin within the range, the first in file order is returned.
int QuranDivisions::juzStartingIn(const DataSet& data, int chapter, int firstVerse, int lastVerse) {
    for (const QString& line : data.qrnDiv) {
        if (!line.startsWith(QLatin1String("j|")))
            continue;
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.size() == 4 && f.at(2).toInt() == chapter && f.at(3).toInt() >= firstVerse &&
            f.at(3).toInt() <= lastVerse)
            return f.at(1).toInt();
    }
    return 0;
}

QVector<int> QuranDivisions::juzStartsIn(const DataSet& data, int chapter) {
    QVector<int> found;
    for (const QString& line : data.qrnDiv) {
        if (!line.startsWith(QLatin1String("j|")))
            continue;
        const QStringList f = line.split(QLatin1Char('|'));
        if (f.size() == 4 && f.at(2).toInt() == chapter)
            found.append(f.at(1).toInt());
    }
    return found;
}

QString QuranDivisions::juzLabel(int juz, const QString& language) {
    return language == Language::FA ? QStringLiteral("جزء %1").arg(digits(juz, language))
                                    : QStringLiteral("Juz %1").arg(juz);
}

QString QuranDivisions::juzListLabel(const QVector<int>& juzList, const QString& language) {
    // takeLast() and first() below need at least one number.
    if (juzList.isEmpty())
        return QString();
    QStringList numbers;
    for (const int juz : juzList)
        numbers << digits(juz, language);
    if (language != Language::FA)
        return QStringLiteral("Juz %1").arg(numbers.join(QStringLiteral(", ")));
    // Persian joins the last number with "و" and the others with its own comma.
    const QString last = numbers.takeLast();
    // The last number is already taken off, so an empty list here means a single juz. For 1, 2 and
    // 3 the list still holds 1 and 2, giving "جزء 1، 2 و 3".
    return numbers.isEmpty()
               ? juzLabel(juzList.first(), language)
               : QStringLiteral("جزء %1 و %2").arg(numbers.join(QStringLiteral("، ")), last);
}

QString QuranDivisions::label(const DataSet& data, int chapter, int verse,
                              const QString& language) {
    const int j = juz(data, chapter, verse);
    const int q = hizbQuarter(data, chapter, verse);
    // A quarter of 0 must not go further: (0 - 1) % 4 is -1, which lies outside QUARTER_SIGNS.
    if (j == 0 || q == 0)
        return QString();
    // Each sign carries its own space, so the first quarter of a hizb, which has no sign, leaves
    // no gap.
    static const QString QUARTER_SIGNS[] = {QString(), QStringLiteral("\u00bc "),
                                            QStringLiteral("\u00bd "), QStringLiteral("\u00be ")};
    // Quarter 18 gives hizb 17 / 4 + 1 = 5 and remainder 17 % 4 = 1, so "¼ Hizb 5"; quarter 17 has
    // remainder 0 and shows plain "Hizb 5".
    const QString hizb = digits((q - 1) / 4 + 1, language);
    const QString part = QUARTER_SIGNS[(q - 1) % 4];
    return language == Language::FA
               ? QStringLiteral("%1 \u00b7 %2حزب %3").arg(juzLabel(j, language), part, hizb)
               : QStringLiteral("%1 \u00b7 %2Hizb %3").arg(juzLabel(j, language), part, hizb);
}
