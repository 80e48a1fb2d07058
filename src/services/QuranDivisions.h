#pragma once

#include <QString>
#include <QVector>

class DataSet;

// The juz, hizb-quarter and sajda division of qrnDiv.txt in the data set given: which division
// a verse lies in and where each begins. A verse lies in the last division that starts at or
// before it; 0 while the file is not loaded.
class QuranDivisions {
public:
    static constexpr int JUZ = 30;
    static constexpr int QUARTERS = 240;

    // 1 to 30.
    static int juz(const DataSet& data, int chapter, int verse);
    // 1 to 240; quarter q is the ((q - 1) % 4)th quarter of hizb (q - 1) / 4 + 1.
    static int hizbQuarter(const DataSet& data, int chapter, int verse);
    static bool isSajda(const DataSet& data, int chapter, int verse);
    // Every juz that begins in `chapter`, in order.
    static QVector<int> juzStartsIn(const DataSet& data, int chapter);
    // The juz that begins in `chapter` between `firstVerse` and `lastVerse`, or 0.
    static int juzStartingIn(const DataSet& data, int chapter, int firstVerse, int lastVerse);
    // "Juz 3 · ¼ Hizb 5" in the interface language `language` (Western digits in both).
    static QString label(const DataSet& data, int chapter, int verse, const QString& language);
    // "Juz 3".
    static QString juzLabel(int juz, const QString& language);
    // Several juz under one word: "Juz 2, 3", "جزء 2 و 3".
    static QString juzListLabel(const QVector<int>& juzList, const QString& language);
};
