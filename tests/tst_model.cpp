// The chapter, verse and page model over the shipped data set, the selection as stored, the
// platform decision and the small text operations.
#include "services/DataSet.h"
#include "services/LastPosition.h"
#include "services/Platform.h"
#include "services/PlatformNames.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Strings.h"

#include <QFile>
#include <QSet>
#include <QSysInfo>
#include <QtTest>

namespace {

// Reads one file of the source tree's dta folder as UTF-8. A file that can't be opened ends the
// whole run through qFatal, so no test goes on with an empty text that would only fail later and
// less clearly.
QString shippedText(const QString& name) {
    QFile f(QStringLiteral(MIRVALE_SOURCE_DIR) + "/dta/" + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

// Parses a data file and returns the document by value. The parser is given bytes, so the decoded
// text is encoded to UTF-8 again. A parse error also ends the run, with the file name and the
// parser's own message.
XmlDoc shippedXml(const QString& name) {
    XmlDoc doc;
    QString error;
    if (!doc.parse(shippedText(name).toUtf8(), &error))
        qFatal("%s: %s", qPrintable(name), qPrintable(error));
    return doc;
}

// The data set as a run has it once both screens were entered.
DataSet data;

void loadDataSet() {
    data.chpPgeVer = shippedText("chpPgeVer.txt").split('\n');
    data.qrnPge = shippedText("qrnPge.txt").split('\n');
    data.qrnTxtAr = shippedText("qrnTxtAr.txt").split('@');
    data.qrnTxtFa = shippedText("qrnTxtFa.txt").split('@');
    data.qrnTxtEn = shippedText("qrnTxtEn.txt").split('@');
    data.qrnChp = shippedXml("qrnChp.xml");
}

} // namespace

// Qt Test runs initTestCase first and then the other private slots in the order they are declared.
// A slot ending in _data fills the table for the slot of the same name, which runs once for each
// row. Tests that need changed division lines build their own DataSet, as the global one serves
// the tests after them too.
class TstModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void quranPageOfChapterPage_data();
    void quranPageOfChapterPage();
    void chapterPageRanges_data();
    void chapterPageRanges();
    void everyVerseFindsItsPage();
    void verseBeyondTheChapter_data();
    void verseBeyondTheChapter();
    void versePagesAtEveryPageEdge();
    void oddDivisionLines_data();
    void oddDivisionLines();
    void replacedDivisionIsFollowed();
    void quranPageStarts_data();
    void quranPageStarts();
    void quranPageToSelection_data();
    void quranPageToSelection();
    void quranPageRoundTrip();
    void pageTexts_data();
    void pageTexts();

    void chapterNames_data();
    void chapterNames();
    void chapterNamesBeforeTheTableLoads();

    void storedPosition_data();
    void storedPosition();

    void platform_data();
    void platform();
    void platformOfThisMachine();

    void upperCaseFirst_data();
    void upperCaseFirst();
    void threeDigits_data();
    void threeDigits();
    void randomStaysInRange_data();
    void randomStaysInRange();
};

void TstModel::initTestCase() {
    loadDataSet();
}

// Both numbers count from 1, so the result is the chapter's first Quran page plus page minus 1.
// Chapter 2 starts on page 2, and its page 48 is therefore 2 + 48 - 1 = 49.
void TstModel::quranPageOfChapterPage_data() {
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("quranPage");
    QTest::addRow("1:1") << 1 << 1 << 1;
    QTest::addRow("2:1") << 2 << 1 << 2;
    QTest::addRow("2:48") << 2 << 48 << 49;
    // Page 3 being 442 puts the start of chapter 36 on 440, a Quran page it shares with the end of
    // chapter 35.
    QTest::addRow("36:3") << 36 << 3 << 442;
    QTest::addRow("114:1") << 114 << 1 << 604;
}

void TstModel::quranPageOfChapterPage() {
    QFETCH(int, chapter);
    QFETCH(int, page);
    QFETCH(int, quranPage);
    // This lookup takes no DataSet, so it answers without the division file. quranPageRoundTrip
    // checks that the two agree.
    QCOMPARE(Quran::quranPage(chapter, page), quranPage);
}

// Here pages is the chapter's page count and page the one asked for. The from and to verses are
// both inclusive.
void TstModel::chapterPageRanges_data() {
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addRow("1, its only page") << 1 << 1 << 1 << 1 << 7;
    QTest::addRow("2, first page") << 2 << 48 << 1 << 1 << 5;
    // A page starts one verse after the last verse of the page before: page 1 ends at 5, so this
    // one starts at 6.
    QTest::addRow("2, second page") << 2 << 48 << 2 << 6 << 16;
    QTest::addRow("2, last page") << 2 << 48 << 48 << 283 << 286;
    QTest::addRow("36, third page") << 36 << 6 << 3 << 28 << 40;
    QTest::addRow("114, its only page") << 114 << 1 << 1 << 1 << 6;
}

void TstModel::chapterPageRanges() {
    QFETCH(int, chapter);
    QFETCH(int, pages);
    QFETCH(int, page);
    QFETCH(int, from);
    QFETCH(int, to);
    QCOMPARE(QuranPages::chapterPages(data, chapter), pages);
    QCOMPARE(QuranPages::pageFirstVerse(data, chapter, page), from);
    QCOMPARE(QuranPages::pageLastVerse(data, chapter, page), to);
}

// The pages of every chapter follow each other without gaps and end with its last verse; every
// verse is found on the page whose range holds it.
void TstModel::everyVerseFindsItsPage() {
    int verses = 0;
    for (int c = 1; c <= 114; ++c) {
        const int pages = QuranPages::chapterPages(data, c);
        QVERIFY(pages >= 1);
        // The first page must start at verse 1 and the last must end at the chapter's verse count.
        // With the check for gaps below, this makes the pages cover each verse exactly once.
        QCOMPARE(QuranPages::pageFirstVerse(data, c, 1), 1);
        QCOMPARE(QuranPages::pageLastVerse(data, c, pages), Quran::verseCount(c));
        for (int k = 1; k <= pages; ++k) {
            const int from = QuranPages::pageFirstVerse(data, c, k);
            const int to = QuranPages::pageLastVerse(data, c, k);
            // An empty page has to be caught here. With from one above to, the verse loop would do
            // nothing, and the checks for gaps and for the total could still pass.
            QVERIFY2(from <= to, qPrintable(QString("%1:%2").arg(c).arg(k)));
            if (k > 1)
                QCOMPARE(from, QuranPages::pageLastVerse(data, c, k - 1) + 1);
            // Asks for the page of each verse in the range, not just its ends. For chapter 2, page
            // 2, the verses 6 to 16 must all give 2.
            for (int v = from; v <= to; ++v) {
                QCOMPARE(QuranPages::verseChapterPage(data, c, v), k);
                ++verses;
            }
        }
    }
    // The division file and verseCount could agree on the same wrong number for a chapter. The
    // total over all 114 chapters would then differ.
    QCOMPARE(verses, 6236);
}

// Three rows lie one past the chapter's last verse (286, 83 and 6) and one lies far beyond it.
void TstModel::verseBeyondTheChapter_data() {
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("verse");
    QTest::addRow("2:287") << 2 << 287;
    QTest::addRow("36:84") << 36 << 84;
    QTest::addRow("114:7") << 114 << 7;
    QTest::addRow("2:1000") << 2 << 1000;
}

void TstModel::verseBeyondTheChapter() {
    QFETCH(int, chapter);
    QFETCH(int, verse);
    // A verse that no page reaches gives page 1, not the last page, so callers get a valid page
    // number but can't tell this case from a real hit on page 1.
    QCOMPARE(QuranPages::verseChapterPage(data, chapter, verse), 1);
}

// Every chapter's first and last verse and both verses at every page break, against the fields of
// the shipped file as written.
void TstModel::versePagesAtEveryPageEdge() {
    // Reads the file afresh and splits it here, so the expected values don't come from the lookups
    // under test.
    const QStringList lines = shippedText("chpPgeVer.txt").split('\n');
    for (int c = 1; c <= 114; ++c) {
        const QStringList fields = lines.at(c).split(',');
        const QString where = QString::number(c);
        // There is one field per page, holding that page's last verse. The cast gives both sides
        // of QCOMPARE the same type, as size() isn't an int in Qt 6.
        QCOMPARE(QuranPages::chapterPages(data, c), int(fields.size()));
        QCOMPARE(QuranPages::verseChapterPage(data, c, 1), 1);
        QCOMPARE(QuranPages::verseChapterPage(data, c, Quran::verseCount(c)), int(fields.size()));
        for (int k = 1; k <= fields.size(); ++k) {
            const int last = fields.at(k - 1).trimmed().toInt();
            // The two sides of a page break are tested together, where an error of one would show.
            // In chapter 2 page 1 ends at 5, so verse 5 must give page 1 and verse 6 page 2.
            QVERIFY2(QuranPages::verseChapterPage(data, c, last) == k, qPrintable(where));
            QCOMPARE(QuranPages::pageLastVerse(data, c, k), last);
            // The last page has no page after it, and last + 1 would be a verse beyond the
            // chapter.
            if (k < fields.size()) {
                QVERIFY2(QuranPages::verseChapterPage(data, c, last + 1) == k + 1,
                         qPrintable(where));
                QCOMPARE(QuranPages::pageFirstVerse(data, c, k + 1), last + 1);
            }
        }
    }
}

void TstModel::oddDivisionLines_data() {
    QTest::addColumn<QString>("line"); // chapter 1's line
    QTest::addColumn<int>("verse");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("pages");
    // The first page whose last verse reaches the verse, as the fields are written.
    QTest::addRow("spaces") << " 7 , 12 ,20 " << 8 << 2 << 3;
    // The fields must be scanned from the left. 5 already reaches verse 4, so the page is 1. A
    // binary search would look at the 3 in the middle, go right and give 3.
    QTest::addRow("falling field") << "5,3,9" << 4 << 1 << 3;
    // Neither 5 nor 3 reaches verse 6, but 9 does, so the scan must not stop at the falling field.
    QTest::addRow("past a falling field") << "5,3,9" << 6 << 3 << 3;
    // An empty field still counts as a page. It reaches no verse above 0, so verse 9 passes 7 and
    // the gap and lands on the third page.
    QTest::addRow("empty field") << "7,,12" << 9 << 3 << 3;
    // Verses below 1 aren't refused. The first field, 7, is not less than 0 or -3, so both rows
    // give page 1.
    QTest::addRow("verse 0") << "7,12" << 0 << 1 << 2;
    QTest::addRow("negative verse") << "7,12" << -3 << 1 << 2;
    QTest::addRow("beyond") << "7,12" << 13 << 1 << 2;
    // Both numbers still fit a 32-bit int, whose maximum is 2147483647. Code that sized a table by
    // the largest verse would need two billion entries here.
    QTest::addRow("huge field") << "7,2000000000" << 1999999999 << 2 << 2;
    // Splitting an empty string gives one empty field, yet the chapter must count 0 pages, not 1.
    // The verse still falls back to page 1.
    QTest::addRow("empty line") << "" << 1 << 1 << 0;
    // A field that isn't a number keeps its place as a page but doesn't reach verse 3, so 12 on
    // the second page does.
    QTest::addRow("words") << "seven,12" << 3 << 2 << 2;
}

// Updated division lines are taken as written, whatever they hold.
void TstModel::oddDivisionLines() {
    QFETCH(QString, line);
    QFETCH(int, verse);
    QFETCH(int, page);
    QFETCH(int, pages);
    DataSet odd;
    // The empty entry at index 0 makes the tested line that of chapter 1. The list then ends, so
    // chapter 2 below lies outside it.
    odd.chpPgeVer = QStringList{QString(), line};
    QCOMPARE(QuranPages::verseChapterPage(odd, 1, verse), page);
    QCOMPARE(QuranPages::chapterPages(odd, 1), pages);
    // No such chapter.
    QCOMPARE(QuranPages::verseChapterPage(odd, 2, verse), 1);
    QCOMPARE(QuranPages::chapterPages(odd, 2), 0);
    QCOMPARE(QuranPages::pageLastVerse(odd, 2, 1), 0);
}

// The lookups follow new lines, whether the list is replaced or one line changed in place.
void TstModel::replacedDivisionIsFollowed() {
    DataSet set;
    // Without any lines the page count is 0, while a verse still gets page 1.
    QCOMPARE(QuranPages::verseChapterPage(set, 1, 5), 1);
    QCOMPARE(QuranPages::chapterPages(set, 1), 0);
    set.chpPgeVer = QStringList{QString(), "3,7"};
    QCOMPARE(QuranPages::verseChapterPage(set, 1, 5), 2);
    // The new list is as long as the old one, so a stored result checked only by the list's size
    // would still give 2. Now 5 reaches verse 5 on the first page.
    set.chpPgeVer = QStringList{QString(), "5,7"};
    QCOMPARE(QuranPages::verseChapterPage(set, 1, 5), 1);
    // Only the element changes, not the list as a whole. 2 and 4 are below 5 and 7 reaches it,
    // hence page 3.
    set.chpPgeVer[1] = "2,4,7";
    QCOMPARE(QuranPages::verseChapterPage(set, 1, 5), 3);
    QCOMPARE(QuranPages::chapterPages(set, 1), 3);
    set.chpPgeVer.append("1,2");
    QCOMPARE(QuranPages::verseChapterPage(set, 2, 2), 2);
    // QStringList shares its storage between copies until one is written to. The copy must keep
    // "1,2" with two pages after the original's line becomes "2" with one, so results may not leak
    // from one set to the other.
    const DataSet copy = set;
    set.chpPgeVer[2] = "2";
    QCOMPARE(QuranPages::verseChapterPage(copy, 2, 2), 2);
    QCOMPARE(QuranPages::chapterPages(copy, 2), 2);
    QCOMPARE(QuranPages::chapterPages(set, 2), 1);
}

void TstModel::quranPageStarts_data() {
    QTest::addColumn<int>("quranPage");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("verse");
    QTest::addRow("1") << 1 << 1 << 1;
    QTest::addRow("2") << 2 << 2 << 1;
    QTest::addRow("3") << 3 << 2 << 6;
    // Page 106 opens with the last verse of chapter 4, and chapter 5 begins further down. The
    // answer is the chapter that opens the page.
    QTest::addRow("106") << 106 << 4 << 176;
    QTest::addRow("604") << 604 << 112 << 1;
}

void TstModel::quranPageStarts() {
    QFETCH(int, quranPage);
    QFETCH(int, chapter);
    QFETCH(int, verse);
    QCOMPARE(QuranPages::quranPageChapter(data, quranPage), chapter);
    QCOMPARE(QuranPages::quranPageFirstVerse(data, quranPage), verse);
}

void TstModel::quranPageToSelection_data() {
    QTest::addColumn<int>("quranPage");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("page");
    QTest::addRow("1") << 1 << 1 << 1;
    QTest::addRow("3") << 3 << 2 << 2;
    QTest::addRow("442") << 442 << 36 << 3;
    // Pages on which one chapter ends and another begins lead to the one that opens the page.
    QTest::addRow("106: 4 ends, 5 begins") << 106 << 4 << 30;
    QTest::addRow("440: 35 ends, 36 begins") << 440 << 35 << 7;
    QTest::addRow("596: 92 ends, 93 and 94 begin") << 596 << 92 << 2;
    QTest::addRow("600: 100 ends, 101 and 102 begin") << 600 << 100 << 2;
    QTest::addRow("604: three chapters") << 604 << 112 << 1;
}

void TstModel::quranPageToSelection() {
    QFETCH(int, quranPage);
    QFETCH(int, chapter);
    QFETCH(int, page);
    // Goes from the Quran page to its first chapter, then to its first verse, then to the chapter
    // page holding that verse. Quran page 3 opens with 2:6, and verses 6 to 16 are page 2 of
    // chapter 2.
    const int c = QuranPages::quranPageChapter(data, quranPage);
    const int k =
        QuranPages::verseChapterPage(data, c, QuranPages::quranPageFirstVerse(data, quranPage));
    QCOMPARE(c, chapter);
    QCOMPARE(k, page);
}

// The selection made from a Quran page plays that page's recording.
void TstModel::quranPageRoundTrip() {
    // Page 106 leads to chapter 4, page 30. Chapter 4 starts on 77, and 77 + 30 - 1 gives 106
    // again. On shared pages this only holds for the chapter that opens the page.
    for (int p = 1; p <= 604; ++p) {
        const int c = QuranPages::quranPageChapter(data, p);
        QCOMPARE(Quran::quranPage(c, QuranPages::verseChapterPage(
                                         data, c, QuranPages::quranPageFirstVerse(data, p))),
                 p);
    }
}

void TstModel::pageTexts_data() {
    QTest::addColumn<QString>("language");
    QTest::addRow("ar") << "ar";
    QTest::addRow("fa") << "fa";
    QTest::addRow("en") << "en";
}

// Every chapter has one text piece per page of chpPgeVer.txt, in all three texts.
void TstModel::pageTexts() {
    QFETCH(QString, language);
    for (int c = 1; c <= 114; ++c) {
        const int pages = QuranPages::chapterPages(data, c);
        for (int k = 1; k <= pages; ++k) {
            const QString text = QuranPages::pageText(data, language, c, k);
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QString("%1:%2").arg(c).arg(k)));
            // A separator left in a piece would mean that the text was cut in the wrong place.
            QVERIFY(!text.contains('#') && !text.contains('@'));
        }
        // One page past the end must give an empty text. This catches a chapter with more pieces
        // than pages, and a lookup that runs on into the next chapter.
        QVERIFY2(QuranPages::pageText(data, language, c, pages + 1).isEmpty(),
                 qPrintable(QString::number(c)));
    }
    // Picks the function for one language, to show that it returns the same piece as pageText with
    // the language code.
    const auto perLanguage = [&](int c, int k) {
        if (language == "ar")
            return QuranPages::pageTextArabic(data, c, k);
        return language == "fa" ? QuranPages::pageTextPersian(data, c, k)
                                : QuranPages::pageTextEnglish(data, c, k);
    };
    QCOMPARE(perLanguage(36, 3), QuranPages::pageText(data, language, 36, 3));
    if (language == "en")
        QVERIFY(QuranPages::pageTextEnglish(data, 1, 1).startsWith("(1) "));
    // The only page of chapter 1 ends with verse 7, so its text closes with the end of ayah sign
    // U+06DD and the Arabic-Indic digit seven, U+0667.
    if (language == "ar")
        QVERIFY(QuranPages::pageTextArabic(data, 1, 1).endsWith(QString(QChar(0x06DD)) + "\u0667"));
}

void TstModel::chapterNames_data() {
    QTest::addColumn<QString>("lng");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<QString>("name");
    QTest::addRow("fa 1") << "fa" << 1 << "فاتحه";
    QTest::addRow("fa 36") << "fa" << 36 << "یس";
    QTest::addRow("fa 114") << "fa" << 114 << "ناس";
    QTest::addRow("en 1") << "en" << 1 << "Al-Faatiha";
    QTest::addRow("en 36") << "en" << 36 << "Yaseen";
    QTest::addRow("en 114") << "en" << 114 << "An-Naas";
}

void TstModel::chapterNames() {
    QFETCH(QString, lng);
    QFETCH(int, chapter);
    QFETCH(QString, name);
    QCOMPARE(Quran::chapterName(data, chapter, lng), name);
}

void TstModel::chapterNamesBeforeTheTableLoads() {
    // Keeps the loaded table aside, as the test swaps it in the shared data set and puts it back
    // at the end.
    const XmlDoc loaded = data.qrnChp;
    data.qrnChp = XmlDoc();
    QCOMPARE(Quran::chapterName(data, 1, QStringLiteral("fa")), QString("-"));
    // A table without its "exist" mark counts as not loaded.
    QVERIFY(data.qrnChp.parse("<quran><chp><fa>فاتحه</fa><en>Al-Faatiha</en></chp></quran>"));
    QCOMPARE(Quran::chapterName(data, 1, QStringLiteral("fa")), QString("-"));
    data.qrnChp = loaded;
    // The name must come back once the table does, so the "-" given before may not be remembered.
    QCOMPARE(Quran::chapterName(data, 1, QStringLiteral("fa")), QString("فاتحه"));
}

void TstModel::storedPosition_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<uint>("chp");
    QTest::addColumn<uint>("pge");
    // The values carry the u suffix because Qt Test demands that a row's values have exactly the
    // column's type, here uint.
    QTest::addRow("36,3") << QStringList{"36", "3"} << 36u << 3u;
    // An empty file arrives as a list with one empty string, a failed read as a list with no
    // element. Both must give 0 and 0.
    QTest::addRow("empty file") << QStringList{""} << 0u << 0u;
    QTest::addRow("read failure") << QStringList{} << 0u << 0u;
    QTest::addRow("one element") << QStringList{"36"} << 36u << 0u;
    // A number with other characters after it counts as 0 as a whole, so "3x" doesn't become 3.
    QTest::addRow("garbage") << QStringList{"abc", "3x"} << 0u << 0u;
    // Negative numbers become 0 and don't wrap round to a huge unsigned value.
    QTest::addRow("negative") << QStringList{"-1", "-2"} << 0u << 0u;
    QTest::addRow("blanks") << QStringList{" 7", "2 "} << 7u << 2u;
    // Only plain decimal digits count: "0x10" isn't read as 16, nor "1e2" as 100.
    QTest::addRow("hexadecimal") << QStringList{"0x10", "1e2"} << 0u << 0u;
}

void TstModel::storedPosition() {
    QFETCH(QStringList, stored);
    QFETCH(uint, chp);
    QFETCH(uint, pge);
    Selection selection;
    // Starts from 99, which no row expects, so a 0 afterwards proves that setStored wrote it and
    // didn't just leave the field alone.
    selection.chapter = 99;
    selection.page = 99;
    LastPosition position(selection);
    position.setStored(stored);
    QCOMPARE(selection.chapter, chp);
    QCOMPARE(selection.page, pge);
    // What is stored back is always the pair in plain decimal form: " 7" and "2 " become "7" and
    // "2", and an empty list becomes "0" and "0".
    QCOMPARE(position.stored(), (QStringList{QString::number(chp), QString::number(pge)}));
}

void TstModel::platform_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("op");
    QTest::addRow("Windows") << "Windows 10 Version 2009" << PlatformNames::WINDOWS;
    // Several words may occur in one description, so their order decides: Windows, then Mac, then
    // Linux, then iPhone.
    QTest::addRow("Windows before the later words")
        << "Windows on Mac Linux iPhone" << PlatformNames::WINDOWS;
    QTest::addRow("Mac") << "macOS Sonoma (14.0) Mac" << PlatformNames::MAC;
    QTest::addRow("Mac before Linux and iPhone") << "Mac Linux iPhone" << PlatformNames::MAC;
    QTest::addRow("Android") << "Android 14 Linux" << PlatformNames::ANDROID;
    QTest::addRow("Linux before iPhone") << "Linux iPhone" << PlatformNames::ANDROID;
    QTest::addRow("iPhone") << "iOS 17.0 iPhone" << PlatformNames::IOS;
    // A desktop distribution runs on Linux, and counts as Android.
    QTest::addRow("desktop Linux")
        << "Debian GNU/Linux 12 (bookworm) Linux" << PlatformNames::ANDROID;
    // No match gives an empty name. QCOMPARE treats null and empty QStrings as equal, so this row
    // doesn't tell them apart.
    QTest::addRow("other system") << "FreeBSD 14.0" << QString();
    QTest::addRow("words are matched as written") << "linux windows mac iphone" << QString();
}

void TstModel::platform() {
    QFETCH(QString, description);
    QFETCH(QString, op);
    QCOMPARE(PlatformNames::detect(description), op);
}

// This machine's own description: a desktop system is one of the four or none of them.
void TstModel::platformOfThisMachine() {
    Platform platform;
    // The name stays empty until detect() is called, so a caller that reads it earlier sees the
    // same as on an unknown system.
    QCOMPARE(platform.name(), QString());
    platform.detect();
#if defined(Q_OS_LINUX)
    QCOMPARE(platform.name(), PlatformNames::ANDROID);
#elif defined(Q_OS_WIN)
    QCOMPARE(platform.name(), PlatformNames::WINDOWS);
#elif defined(Q_OS_MACOS)
    QCOMPARE(platform.name(), PlatformNames::MAC);
#endif
}

void TstModel::upperCaseFirst_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addRow("hme") << "hme"
                         << "Hme";
    QTest::addRow("shw") << "shw"
                         << "Shw";
    QTest::addRow("already upper") << "Hme"
                                   << "Hme";
    // Only the first letter may change. Lowering the rest, as some title-case functions do, would
    // turn "appStn" into "Appstn".
    QTest::addRow("rest unchanged") << "appStn"
                                    << "AppStn";
    QTest::addRow("one letter") << "a"
                                << "A";
    // An empty text has no first letter and must come back empty.
    QTest::addRow("empty") << ""
                           << "";
}

void TstModel::upperCaseFirst() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(Strings::capitalized(text), result);
}

void TstModel::threeDigits_data() {
    QTest::addColumn<uint>("number");
    QTest::addColumn<QString>("text");
    QTest::addRow("0") << 0u << "000";
    QTest::addRow("7") << 7u << "007";
    QTest::addRow("45") << 45u << "045";
    QTest::addRow("114") << 114u << "114";
    QTest::addRow("604") << 604u << "604";
    // Three digits are the least, not the most: longer numbers are neither cut nor refused.
    QTest::addRow("1234") << 1234u << "1234";
}

void TstModel::threeDigits() {
    QFETCH(uint, number);
    QFETCH(QString, text);
    QCOMPARE(Strings::threeDigits(number), text);
}

void TstModel::randomStaysInRange_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("everyValue"); // small ranges: every value must turn up
    QTest::addRow("1 to 1") << 1 << 1 << true;
    QTest::addRow("1 to 3") << 1 << 3 << true;
    QTest::addRow("1 to 100") << 1 << 100 << false;
    QTest::addRow("101 to 999") << 101 << 999 << false;
}

void TstModel::randomStaysInRange() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, everyValue);
    QSet<int> seen;
    // Both bounds are inclusive. With 5000 even draws from at most three values, the chance of
    // missing one is practically nil.
    for (int i = 0; i < 5000; ++i) {
        const QString text = Strings::random(min, max);
        bool ok = false;
        const int n = text.toInt(&ok);
        // Comparing with the number written anew refuses leading zeros, signs and blanks: "007"
        // would parse as 7 but isn't "7".
        QVERIFY2(ok && text == QString::number(n), qPrintable(text));
        QVERIFY2(n >= min && n <= max, qPrintable(text));
        seen.insert(n);
    }
    // Small ranges must turn up in full, 3 - 1 + 1 = 3 values for 1 to 3. Wide ones may miss a
    // few, so more than half is enough: over 49 values for 1 to 100 and over 449 for 101 to 999.
    if (everyValue)
        QCOMPARE(int(seen.size()), max - min + 1);
    else
        QVERIFY(seen.size() > (max - min) / 2);
}

// Makes a main function with a QCoreApplication, so the tests need no display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstModel)
#include "tst_model.moc"
