// The juz, hizb and sajda of the shipped data set: every page's juz and hizb quarter, and the
// fifteen verses of prostration, against the raw lines of the division file.
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/QuranDivisions.h"
#include "services/QuranPages.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>

namespace {
// A file that can't be opened gives an empty list instead of an error, so the failure only
// surfaces later, when a test finds no starts to count.
QStringList rawLines(const QString& name) {
    QFile in(QStringLiteral(MIRVALE_SOURCE_DIR) + "/dta/" + name);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split('\n');
}

// Chapter and verse as one number through the whole Quran.
int through(int chapter, int verse) {
    int n = verse;
    // Adds up the full chapters before this one, with the table indexed from 1. Chapter 1 has 7
    // verses, so 2:26 becomes 7 + 26 = 33.
    for (int c = 1; c < chapter; ++c)
        n += Quran::versesPerChapter[c];
    return n;
}

// The starts of one kind, as numbers through the whole Quran, in the order of the file.
QList<int> starts(const QStringList& lines, const QString& kind) {
    QList<int> out;
    for (const QString& line : lines) {
        const QStringList f = line.split('|');
        // The size is tested first, so blank or short lines are skipped before the fields are
        // indexed.
        if (f.size() == 4 && f[0] == kind)
            out << through(f[2].toInt(), f[3].toInt());
    }
    return out;
}

// How many starts lie at or before `n`.
int countUpTo(const QList<int>& list, int n) {
    // A start equal to `n` counts, so the result is the 1-based number of the division holding
    // `n`. Juz 2 starts at 2:142, which is 149: verse 148 gives 1 and 149 gives 2.
    int k = 0;
    for (int s : list)
        k += s <= n ? 1 : 0;
    return k;
}
} // namespace

class TstDivisions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPage();
    void fifteenSajdas();
    void labels_data();
    void labels();

private:
    DataSet m_data;
    QStringList m_raw;
};

// Qt Test runs this once before the other tests. The division lines are kept twice: `m_data` feeds
// the services, while `m_raw` gives the expected values by a separate, simpler parse.
void TstDivisions::initTestCase() {
    m_raw = rawLines("qrnDiv.txt");
    m_data.qrnDiv = m_raw;
    m_data.qrnPge = rawLines("qrnPge.txt");
    m_data.chpPgeVer = rawLines("chpPgeVer.txt");
}

void TstDivisions::everyPage() {
    const QList<int> juz = starts(m_raw, "j");
    const QList<int> quarters = starts(m_raw, "q");
    // A failed QCOMPARE leaves the function, so the page loop never runs against an incomplete
    // list of starts.
    QCOMPARE(juz.size(), 30);
    QCOMPARE(quarters.size(), 240);
    for (int page = 1; page <= 604; ++page) {
        const int chapter = QuranPages::quranPageChapter(m_data, page);
        const int verse = QuranPages::quranPageFirstVerse(m_data, page);
        const int n = through(chapter, verse);
        QCOMPARE(QuranDivisions::juz(m_data, chapter, verse), countUpTo(juz, n));
        // Quarters are numbered 1 to 240 through the whole Quran, not 1 to 4 within a hizb.
        QCOMPARE(QuranDivisions::hizbQuarter(m_data, chapter, verse), countUpTo(quarters, n));
    }
    // The Medina mushaf starts juz 2 and juz 30 on pages 22 and 582.
    QCOMPARE(QuranDivisions::juz(m_data, QuranPages::quranPageChapter(m_data, 22),
                                 QuranPages::quranPageFirstVerse(m_data, 22)),
             2);
    QCOMPARE(QuranDivisions::juz(m_data, QuranPages::quranPageChapter(m_data, 582),
                                 QuranPages::quranPageFirstVerse(m_data, 582)),
             30);
}

void TstDivisions::fifteenSajdas() {
    int found = 0;
    for (int c = 1; c <= 114; ++c) {
        for (int v = 1; v <= Quran::versesPerChapter[c]; ++v)
            found += QuranDivisions::isSajda(m_data, c, v) ? 1 : 0;
    }
    // The total catches verses wrongly marked as sajda; the loop below catches listed ones that
    // are missed.
    QCOMPARE(found, 15);
    for (const QString& line : m_raw) {
        const QStringList f = line.split('|');
        if (f.size() == 4 && f[0] == "s")
            QVERIFY2(QuranDivisions::isSajda(m_data, f[2].toInt(), f[3].toInt()), qPrintable(line));
    }
    QVERIFY(QuranDivisions::isSajda(m_data, 96, 19));
    QVERIFY(!QuranDivisions::isSajda(m_data, 96, 18));
}

void TstDivisions::labels_data() {
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("verse");
    QTest::addColumn<QString>("fa");
    QTest::addColumn<QString>("en");
    QTest::addRow("opening") << 1 << 1 << "جزء 1 · حزب 1"
                             << "Juz 1 · Hizb 1";
    // This is quarter 2: (2 - 1) / 4 gives hizb 1 with remainder 1, hence ¼. Remainder 0 shows no
    // fraction, and quarter 240 gives hizb 60 with remainder 3, hence ¾.
    QTest::addRow("a quarter in") << 2 << 26 << "جزء 1 · ¼ حزب 1"
                                  << "Juz 1 · ¼ Hizb 1";
    QTest::addRow("juz 2") << 2 << 142 << "جزء 2 · حزب 3"
                           << "Juz 2 · Hizb 3";
    QTest::addRow("last quarter") << 114 << 6 << "جزء 30 · ¾ حزب 60"
                                  << "Juz 30 · ¾ Hizb 60";
}

// Runs once for each row of `labels_data`.
void TstDivisions::labels() {
    QFETCH(int, chapter);
    QFETCH(int, verse);
    QFETCH(QString, fa);
    QFETCH(QString, en);
    QCOMPARE(QuranDivisions::label(m_data, chapter, verse, "fa"), fa);
    QCOMPARE(QuranDivisions::label(m_data, chapter, verse, "en"), en);
}

QTEST_GUILESS_MAIN(TstDivisions)
#include "tst_divisions.moc"
