// Cross-checks the shipped data set in dta/ against itself and against the built-in tables.
#include "services/Quran.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>
#include <QUrl>

#include <functional>

namespace {

// Chapters, pages and verses count from 1. Tables indexed by them have one slot more than these
// numbers, and slot 0 stays unused.
constexpr int kChapters = 114;
constexpr int kQuranPages = 604;
constexpr int kVerses = 6236;
const QByteArray kBom("\xEF\xBB\xBF");

QString dataDir() {
    // The source tree is read, so the tests judge the committed files and not a copy made by the
    // build.
    return QStringLiteral(MIRVALE_SOURCE_DIR) + "/dta/";
}

QByteArray readBytes(const QString& relative) {
    QFile f(dataDir() + relative);
    // This helper cannot fail a test by itself, so a file that does not open ends the whole run.
    // Callers can rely on getting the file's bytes.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(f.fileName()));
    return f.readAll();
}

// The byte-order mark is dropped; where it is allowed it belongs to element 0, which is never read.
QString readText(const QString& relative) {
    QByteArray bytes = readBytes(relative);
    if (bytes.startsWith(kBom))
        bytes.remove(0, kBom.size());
    return QString::fromUtf8(bytes);
}

// Reads digits of any script, which toInt() does not: the Arabic digits for 1 and 2 give 0 * 10 +
// 1 = 1, then 1 * 10 + 2 = 12. Any other character gives -1, which is no verse number; an empty
// string gives 0.
int digitsValue(const QString& digits) {
    int value = 0;
    for (const QChar ch : digits) {
        if (ch.digitValue() < 0)
            return -1;
        value = value * 10 + ch.digitValue();
    }
    return value;
}

QString persianDigits(int n) {
    QString s = QString::number(n);
    // U+06F0 is the Persian zero and the other digits follow it in order, so 12 becomes U+06F1
    // U+06F2. A minus sign has no digit value; n must not be negative.
    for (QChar& ch : s)
        ch = QChar(0x06F0 + ch.digitValue());
    return s;
}

// Last verse of every chapter page, per chapter (index 0 unused).
QVector<QVector<int>> chapterPageFields() {
    const QStringList lines = readText("chpPgeVer.txt").split('\n');
    QVector<QVector<int>> fields(kChapters + 1);
    for (int c = 1; c <= kChapters && c < lines.size(); ++c) {
        for (const QString& f : lines[c].split(','))
            fields[c].append(f.trimmed().toInt());
    }
    return fields;
}

// 0:0 stands for no verse; it remains where a line is missing or malformed.
struct VerseRef {
    int chapter = 0;
    int verse = 0;
};

QVector<VerseRef> quranPageStarts() {
    // Line p describes Quran page p: "2|6" means that the page opens with verse 6 of chapter 2.
    const QStringList lines = readText("qrnPge.txt").split('\n');
    QVector<VerseRef> starts(kQuranPages + 1);
    for (int p = 1; p <= kQuranPages && p < lines.size(); ++p) {
        const QStringList parts = lines[p].split('|');
        if (parts.size() == 2)
            starts[p] = {parts[0].trimmed().toInt(), parts[1].trimmed().toInt()};
    }
    return starts;
}

int firstVerse(const QVector<int>& fields, int page) {
    // A page starts one verse after the page before it ends. Pages count from 1 and fields from 0,
    // so the page before is at page - 2: with fields 5, 16, page 2 starts at fields[0] + 1 = 6.
    return page == 1 ? 1 : fields[page - 2] + 1;
}

// Verse numbers of one page, in the order they appear; -1 marks a malformed verse.
QVector<int> arabicVerseNumbers(const QString& page) {
    // A verse ends with U+06DD followed by its number in Arabic digits; the text of the verse
    // comes before the sign.
    static const QRegularExpression sign(QStringLiteral("\\x{06DD}([\\x{0660}-\\x{0669}]+)"));
    QVector<int> numbers;
    int textStart = 0;
    for (auto it = sign.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int end = int(m.capturedEnd());
        // Demands some text, then a space, before the sign. For "ab" plus a space the sign is at
        // 3, which is more than 0 + 1; a lone space puts it at 1 and fails. The first condition
        // also keeps the index of the second inside the page.
        const bool spaced = m.capturedStart() > textStart + 1 && page[m.capturedStart() - 1] == ' ';
        // After the number comes the end of the page or a space. Anything else, such as a letter
        // stuck to the digits, marks the verse as malformed.
        const bool closed = end == page.size() || page[end] == ' ';
        numbers.append(spaced && closed ? digitsValue(m.captured(1)) : -1);
        // Skips the space after the number. At the end of the page this lies one past its size, so
        // the check after the loop finds nothing left over.
        textStart = end + 1;
    }
    if (textStart < page.size())
        numbers.append(-1); // text after the last verse sign
    return numbers;
}

// A translation has one verse per line, in the form "(6) text" with exactly one space. An empty or
// unnumbered line adds -1, so a damaged page can never equal the expected run of numbers.
QVector<int> translationVerseNumbers(const QString& page, bool persian) {
    static const QRegularExpression fa(QStringLiteral("^\\(([\\x{06F0}-\\x{06F9}]+)\\) \\S"));
    static const QRegularExpression en(QStringLiteral("^\\(([0-9]+)\\) \\S"));
    QVector<int> numbers;
    for (const QString& line : page.split('\n')) {
        const QRegularExpressionMatch m = (persian ? fa : en).match(line);
        numbers.append(m.hasMatch() ? digitsValue(m.captured(1)) : -1);
    }
    return numbers;
}

QDomDocument readXml(const QString& relative) {
    QDomDocument doc;
    QString error;
    int line = 0;
    // A parse error does not stop the run as a missing file does; the warning gives the place,
    // which explains the comparison that fails in the calling test.
    if (!doc.setContent(readBytes(relative), &error, &line))
        qWarning("%s:%d: %s", qPrintable(relative), line, qPrintable(error));
    return doc;
}

// The path starts below the root element, so "stn/stnSiz/stn_s" does not name the root. A step
// that does not exist gives a null element, whose text is empty.
QDomElement elementAt(const QDomDocument& doc, const QString& path) {
    QDomElement e = doc.documentElement();
    for (const QString& name : path.split('/')) {
        if (e.isNull())
            break;
        e = e.firstChildElement(name);
    }
    return e;
}

struct ChapterName {
    QString fa;
    QString en;
};

QVector<ChapterName> chapterTableNames() {
    const QDomDocument doc = readXml("qrnChp.xml");
    // An empty entry takes slot 0, so names[c] is chapter c and a complete table has 115 entries.
    // Order in the file decides the number here; chapterTable() checks that it agrees with the num
    // elements.
    QVector<ChapterName> names(1);
    for (QDomElement chp = doc.documentElement().firstChildElement("chp"); !chp.isNull();
         chp = chp.nextSiblingElement("chp")) {
        names.append({chp.firstChildElement("fa").text().trimmed(),
                      chp.firstChildElement("en").text().trimmed()});
    }
    return names;
}

} // namespace

class TstDataset : public QObject {
    Q_OBJECT
private slots:
    void encoding_data();
    void encoding();

    void chapterPagesAgreeWithBuiltInTables();
    void quranPagesMatchChapterPages();

    void textPages_data();
    void textPages();
    void arabicTextLayout();

    void chapterTable();
    void chapterNames_data();
    void chapterNames();
    void chapterLists_data();
    void chapterLists();

    void xmlEntries_data();
    void xmlEntries();
    void readerFlagsAndAddresses();

    void arabicTextIsTanzilsVerbatim();
    void builderReproducesTheDataSet();
    void builderChecksTheDivisions_data();
    void builderChecksTheDivisions();
};

void TstDataset::encoding_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("bom");
    const QStringList plain = {"urls.xml",   "words.xml",     "pge/hme/txt.xml", "pge/shw/txt.xml",
                               "qrnChp.xml", "chpPgeVer.txt", "qrnPge.txt",      "sel1Fa.txt",
                               "sel1En.txt", "qrnTxtAr.txt",  "qrnTxtFa.txt",    "qrnTxtEn.txt",
                               "qrnDiv.txt"};
    for (const QString& f : plain)
        QTest::addRow("%s", qPrintable(f)) << f << false;
    // Only the two name files start with the mark, where it becomes part of their heading line.
    QTest::addRow("qrnChpNmeEn.txt") << "qrnChpNmeEn.txt" << true;
    QTest::addRow("qrnChpNmeFa.txt") << "qrnChpNmeFa.txt" << true;
}

void TstDataset::encoding() {
    QFETCH(QString, file);
    QFETCH(bool, bom);
    const QByteArray bytes = readBytes(file);
    QCOMPARE(bytes.startsWith(kBom), bom);
    // The search starts at byte 1, past a mark at the very beginning, and so finds one in the
    // middle, such as joining two marked files would leave.
    QCOMPARE(bytes.indexOf(kBom, 1), -1);
    // The files are split at line feeds only; a carriage return would stay behind at the end of
    // each line's last field.
    QCOMPARE(bytes.indexOf('\r'), -1);

    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only when its result is turned into a QString, so this variable is needed
    // although its value is not used: hasError() would otherwise have nothing to report.
    // QString::fromUtf8() would not do, since it replaces bad bytes silently.
    const QString decoded = utf8(bytes);
    Q_UNUSED(decoded);
    QVERIFY2(!utf8.hasError(), "not valid UTF-8");
}

void TstDataset::chapterPagesAgreeWithBuiltInTables() {
    const QStringList lines = readText("chpPgeVer.txt").split('\n');
    QVERIFY(lines.size() > kChapters);
    // toInt() turns a bad field into 0 without complaint, so the raw line is checked before the
    // parsed numbers are used.
    static const QRegularExpression fieldList(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    const QVector<QVector<int>> fields = chapterPageFields();
    for (int c = 1; c <= kChapters; ++c) {
        QVERIFY2(fieldList.match(lines[c]).hasMatch(), qPrintable(lines[c]));
        const QVector<int>& f = fields[c];
        QVERIFY(f.first() >= 1);
        // Strictly rising numbers mean that every page holds at least one verse and that no verse
        // lies on two pages.
        for (int k = 1; k < f.size(); ++k)
            QVERIFY2(f[k - 1] < f[k], qPrintable(QString("chapter %1").arg(c)));
        QCOMPARE(f.last(), Quran::versesPerChapter[c]);

        // Chapters follow each other page by page: the next one starts on the page where this
        // one ends or on the page after it, and the last one ends on the last page.
        const int lastPage = Quran::chapterStartPage[c] + int(f.size()) - 1;
        // A chapter that starts on page 2 and has 48 pages ends on 2 + 48 - 1 = 49, so the next
        // may start on 49 or 50.
        if (c < kChapters) {
            const int next = Quran::chapterStartPage[c + 1];
            QVERIFY2(next == lastPage || next == lastPage + 1,
                     qPrintable(QString("chapter %1 ends on page %2").arg(c).arg(lastPage)));
        } else {
            QCOMPARE(lastPage, kQuranPages);
        }
    }
}

void TstDataset::quranPagesMatchChapterPages() {
    const QStringList lines = readText("qrnPge.txt").split('\n');
    QVERIFY(lines.size() > kQuranPages);
    static const QRegularExpression ref(QStringLiteral("^[0-9]+\\|[0-9]+$"));
    // Once every line has the right form, no entry of quranPageStarts() is left at 0:0 for want of
    // two fields.
    for (int p = 1; p <= kQuranPages; ++p)
        QVERIFY2(ref.match(lines[p]).hasMatch(), qPrintable(QString("page %1").arg(p)));

    const QVector<VerseRef> starts = quranPageStarts();
    const QVector<QVector<int>> fields = chapterPageFields();

    // Every chapter page starts its Quran page, unless an earlier chapter ends on that page.
    QVector<bool> seen(kQuranPages + 1, false);
    for (int c = 1; c <= kChapters; ++c) {
        for (int k = 1; k <= fields[c].size(); ++k) {
            const int p = Quran::chapterStartPage[c] + k - 1;
            const QString where =
                QString("chapter %1 page %2 (Quran page %3)").arg(c).arg(k).arg(p);
            QVERIFY2(p >= 1 && p <= kQuranPages, qPrintable(where));
            // The page opens with an earlier chapter, so this one starts further down on it. That
            // can happen on its first page only: page 604, for example, opens with chapter 112 and
            // also holds 113 and 114, each with k = 1.
            if (starts[p].chapter < c) {
                QVERIFY2(k == 1, qPrintable(where));
                continue;
            }
            // The page can now only open with this chapter; a later one here would mean that the
            // two files disagree.
            QVERIFY2(starts[p].chapter == c, qPrintable(where));
            QVERIFY2(starts[p].verse == firstVerse(fields[c], k), qPrintable(where));
            seen[p] = true;
        }
    }
    // The loop above went from chapter pages to Quran pages. This is the other direction: a page
    // whose entry was never matched would otherwise go unnoticed.
    for (int p = 1; p <= kQuranPages; ++p)
        QVERIFY2(seen[p], qPrintable(QString("page %1 starts no chapter page").arg(p)));
}

void TstDataset::textPages_data() {
    QTest::addColumn<QString>("file");
    QTest::addRow("Arabic") << "qrnTxtAr.txt";
    QTest::addRow("Persian") << "qrnTxtFa.txt";
    QTest::addRow("English") << "qrnTxtEn.txt";
}

// Every chapter page of every text holds exactly the verses that chpPgeVer.txt gives it.
void TstDataset::textPages() {
    QFETCH(QString, file);
    const QStringList pieces = readText(file).split('@');
    // Piece 0 is what stands before the first @, so 114 chapters need at least 115 pieces.
    QVERIFY(pieces.size() > kChapters);
    const QVector<QVector<int>> fields = chapterPageFields();
    int total = 0;
    for (int c = 1; c <= kChapters; ++c) {
        const QStringList pages = pieces[c].split('#');
        // Equal counts also keep the index k - 1 below inside the chapter's fields.
        QCOMPARE(pages.size(), fields[c].size());
        for (int k = 1; k <= pages.size(); ++k) {
            const QString& page = pages[k - 1];
            const QString where = QString("chapter %1 page %2").arg(c).arg(k);
            // Pages carry no blank or line break at either end; arabicTextIsTanzilsVerbatim()
            // relies on this when it joins them with a single space.
            QVERIFY2(!page.isEmpty() && page == page.trimmed(), qPrintable(where));
            const QVector<int> numbers =
                file == "qrnTxtAr.txt" ? arabicVerseNumbers(page)
                                       : translationVerseNumbers(page, file == "qrnTxtFa.txt");
            QVector<int> expected;
            // With fields 5, 16, page 2 must hold verses 6 to 16, eleven in all.
            for (int v = firstVerse(fields[c], k); v <= fields[c][k - 1]; ++v)
                expected.append(v);
            // The whole lists are compared, so a missing, doubled or swapped verse fails just as a
            // malformed one does, which appears as -1.
            QVERIFY2(numbers == expected, qPrintable(where));
            total += int(numbers.size());
        }
    }
    // Ties the sum over all pages to the fixed number of verses, whatever the page table says.
    QCOMPARE(total, kVerses);
}

void TstDataset::arabicTextLayout() {
    const QStringList pieces = readText("qrnTxtAr.txt").split('@');
    // Beyond piece 0 and the 114 chapters there must be one more piece, the notice at the end.
    QVERIFY(pieces.size() > kChapters + 1);
    QVERIFY(pieces[0].isEmpty());

    // The whole text holds the verse-end signs of all verses, numbered in order per chapter.
    const QString all = pieces.mid(1, kChapters).join('@');
    // Counts the bare signs without looking at digits, so a stray sign between verses would show
    // here.
    QCOMPARE(int(all.count(QChar(0x06DD))), kVerses);

    // Spelled out code point by code point and anchored at both ends, so the line must hold the
    // formula alone, with its vowel signs in this order. Only the doubling mark on the first
    // letter may be present or absent.
    static const QRegularExpression basmala(
        QStringLiteral("^\\x{0628}\\x{0651}?\\x{0650}\\x{0633}\\x{0652}\\x{0645}\\x{0650} "
                       "\\x{0671}\\x{0644}\\x{0644}\\x{0651}\\x{064E}\\x{0647}\\x{0650} "
                       "\\x{0671}\\x{0644}\\x{0631}\\x{0651}\\x{064E}\\x{062D}\\x{0652}\\x{0645}"
                       "\\x{064E}\\x{0640}\\x{0670}\\x{0646}\\x{0650} "
                       "\\x{0671}\\x{0644}\\x{0631}\\x{0651}\\x{064E}\\x{062D}\\x{0650}\\x{064A}"
                       "\\x{0645}\\x{0650}$"));
    for (int c = 1; c <= kChapters; ++c) {
        const QStringList pages = pieces[c].split('#');
        const QString where = QString("chapter %1").arg(c);
        // The basmala opening a chapter stands on a line of its own; nothing else breaks a line.
        for (int k = 2; k <= pages.size(); ++k)
            QVERIFY2(!pages[k - 1].contains('\n'), qPrintable(where));
        const QStringList lines = pages[0].split('\n');
        // In chapter 1 the basmala is itself verse 1, and chapter 9 has none, so neither has a
        // line of its own for it.
        if (c == 1 || c == 9) {
            QCOMPARE(lines.size(), 1);
        } else {
            QCOMPARE(lines.size(), 2);
            QVERIFY2(basmala.match(lines[0]).hasMatch(), qPrintable(where));
            // The line break stands in place of the space between words. A space kept beside it
            // would become a double one when the break is turned back into a space.
            QVERIFY2(!lines[1].startsWith(' '), qPrintable(where));
        }
    }
    // Compares with numbers written out here, which tests the reading of the Arabic digits
    // independently of chpPgeVer.txt.
    QCOMPARE(arabicVerseNumbers(pieces[1].split('#').first()), (QVector<int>{1, 2, 3, 4, 5, 6, 7}));

    // The licence of the text asks for its notice in every copy; it follows the last chapter.
    const QString trailer = pieces.mid(kChapters + 1).join('@');
    // The pieces after chapter 114 were put together again with @, so a notice that contains that
    // character itself is still found whole.
    QVERIFY(trailer.contains("PLEASE DO NOT REMOVE OR CHANGE THIS COPYRIGHT BLOCK"));
    QVERIFY(trailer.contains("Tanzil Quran Text (Uthmani, Version 1.1)"));
    QVERIFY(trailer.contains("CHANGING IT IS NOT ALLOWED"));
}

void TstDataset::chapterTable() {
    const QDomDocument doc = readXml("qrnChp.xml");
    QCOMPARE(doc.documentElement().tagName(), QString("quran"));
    QCOMPARE(elementAt(doc, "exist").text().trimmed(), QString("yes"));
    int n = 0;
    for (QDomElement chp = doc.documentElement().firstChildElement("chp"); !chp.isNull();
         chp = chp.nextSiblingElement("chp")) {
        ++n;
        // Stops before a surplus entry would be looked up beyond the end of the built-in table.
        QVERIFY(n <= kChapters);
        QCOMPARE(chp.firstChildElement("num").text().trimmed().toInt(), n);
        QCOMPARE(chp.firstChildElement("ttlVer").text().trimmed().toInt(),
                 Quran::versesPerChapter[n]);
        QVERIFY(!chp.firstChildElement("fa").text().trimmed().isEmpty());
        QVERIFY(!chp.firstChildElement("en").text().trimmed().isEmpty());
        // The Persian names leave out the word for chapter, because the lines of qrnChpNmeFa.txt
        // put it in front; with it here it would appear twice.
        QVERIFY(!chp.firstChildElement("fa").text().contains(QString("سوره")));
    }
    QCOMPARE(n, kChapters);
}

void TstDataset::chapterNames_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("persian");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("tail");
    // The tail is what follows the 114 names, blank lines included. Its length differs by
    // language: five lines here make 120 in all, the Persian four make 119.
    QTest::addRow("English") << "qrnChpNmeEn.txt" << false << "Chapter Name (Number)"
                             << QStringList{"", "", "Con. Error", "Connecting", "Loading..."};
    QTest::addRow("Persian") << "qrnChpNmeFa.txt" << true << "نام سوره"
                             << QStringList{"", "اتصال ناموفق", "در حال اتصال", "در حال اجرا ..."};
}

void TstDataset::chapterNames() {
    QFETCH(QString, file);
    QFETCH(bool, persian);
    QFETCH(QString, heading);
    QFETCH(QStringList, tail);
    // Checked on the raw bytes, since readText() drops the mark. The line feed at the end makes
    // sure the heading is the whole first line.
    QVERIFY(readBytes(file).startsWith(kBom + heading.toUtf8() + '\n'));

    QStringList lines = readText(file).split('\n');
    // A line feed at the end of the file makes split() add one empty element, which is no line.
    // Only that one is removed; blank lines within the tail count.
    if (lines.last().isEmpty())
        lines.removeLast();
    QCOMPARE(lines.size(), 1 + kChapters + int(tail.size()));
    const QVector<ChapterName> names = chapterTableNames();
    QCOMPARE(names.size(), kChapters + 1);
    for (int c = 1; c <= kChapters; ++c) {
        // Chapter 12 is expected as its name followed by (12), in Persian digits and with the word
        // for chapter before it in the Persian file.
        const QString expected = persian
                                     ? QString("سوره %1 (%2)").arg(names[c].fa, persianDigits(c))
                                     : QString("%1 (%2)").arg(names[c].en).arg(c);
        QCOMPARE(lines[c], expected);
    }
    QCOMPARE(lines.mid(1 + kChapters), tail);
}

void TstDataset::chapterLists_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("numberSection");
    QTest::addColumn<bool>("persian");
    // Each file lists the chapters twice, by number and by alphabet, and the two languages have
    // the lists in opposite order.
    QTest::addRow("Persian") << "sel1Fa.txt" << 1 << true;
    QTest::addRow("English") << "sel1En.txt" << 2 << false;
}

void TstDataset::chapterLists() {
    QFETCH(QString, file);
    QFETCH(int, numberSection);
    QFETCH(bool, persian);
    const QStringList sections = readText(file).split('@');
    // Four pieces: the empty one before the first @, the two lists, and whatever follows the @
    // that closes the second list.
    QVERIFY(sections.size() >= 4);
    QVERIFY(sections[0].isEmpty());
    const QVector<ChapterName> names = chapterTableNames();
    QCOMPARE(names.size(), kChapters + 1);

    // Alphabet position of a name's first letter; آ counts as ا, the article of a
    // transliterated name is skipped.
    static const QString alphabet = QString("ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی");
    static const QRegularExpression article(QStringLiteral("^(Al|An|Ar|As|Ash|At|Az|Ad|Adh)-"));
    // Gives a value to sort by: the place in the Persian alphabet, or the code of the lower-case
    // Latin letter. "An-Nas" counts under n. A Persian letter outside the alphabet gives -1, which
    // the check below refuses.
    auto initial = [&](const QString& name) {
        if (persian)
            return int(alphabet.indexOf(name.startsWith(QChar(0x0622)) ? QChar(0x0627) : name[0]));
        return int(QString(name).remove(article).at(0).toLower().unicode());
    };

    for (int s = 1; s <= 2; ++s) {
        const QString where = QString("section %1").arg(s);
        // The leading comma makes items[0] empty, so item i stands at index i and the list splits
        // into 115 parts.
        QVERIFY2(sections[s].startsWith(','), qPrintable(where));
        const QStringList items = sections[s].split(',');
        QCOMPARE(items.size(), kChapters + 1);
        QVector<bool> listed(kChapters + 1, false);
        bool lineBreaks = false;
        // Lower than any letter's value, so the first name always passes.
        int lastInitial = -1;
        for (int i = 1; i <= kChapters; ++i) {
            const QString item = items[i];
            lineBreaks = lineBreaks || item.startsWith('\n');
            const QStringList parts = item.trimmed().split('|');
            QCOMPARE(parts.size(), 2);
            bool ok = false;
            const int c = parts[0].trimmed().toInt(&ok);
            QVERIFY2(ok && c >= 1 && c <= kChapters, qPrintable(item));
            // 114 items, all within 1 to 114 and none twice, can only be every chapter exactly
            // once.
            QVERIFY2(!listed[c], qPrintable(item));
            listed[c] = true;
            QCOMPARE(parts[1].trimmed(), persian ? names[c].fa : names[c].en);
            if (s == numberSection) {
                QCOMPARE(c, i);
            } else {
                const int letter = initial(parts[1].trimmed());
                // Only first letters are compared, so names that share one may stand in any order
                // among themselves.
                QVERIFY2(letter >= 0 && letter >= lastInitial, qPrintable(item));
                lastInitial = letter;
            }
        }
        QVERIFY2(lineBreaks, qPrintable(where));
    }
    // In the Persian number list a new line begins at item 11, after the first ten chapters.
    if (persian)
        QVERIFY(sections[numberSection].split(',')[11].startsWith('\n'));
}

void TstDataset::xmlEntries_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fa");
    QTest::addColumn<QString>("en");

    // Paths start below the root element. Two-language entries are compared through their fa and
    // en children.
    const struct {
        const char* file;
        const char* path;
        const char* fa;
        const char* en;
    } rows[] = {
        {"words.xml", "ayaat", "آیات", "ver."},
        {"words.xml", "az", "از", "from"},
        {"words.xml", "taa", "تا", "to"},
        {"words.xml", "entekhab_ayeh", "انتخاب آیه", "Select Ver. of"},
        {"words.xml", "entekhab_safhe", "انتخاب صفحه قرآن", "Select Quran Page"},
        {"words.xml", "stn/stnSiz/stn_s", "کوچک", "Small"},
        {"words.xml", "stn/stnSiz/stn_m", "متوسط", "Medium"},
        {"words.xml", "stn/stnSiz/stn_l", "بزرگ", "Large"},
        {"words.xml", "stn/stnFar/stn_1", "روخوان 1", "Reader 1"},
        {"words.xml", "stn/stnFar/stn_2", "روخوان 2", "Reader 2"},
        {"words.xml", "stn/stnFar/stn_3", "روخوان 3", "Reader 3"},
        {"words.xml", "stn/stnFar/stn_4", "روخوان 4", "Reader 4"},
        {"words.xml", "stn/stnFar/stn_5", "روخوان 5", "Reader 5"},
        {"words.xml", "stn/stnQry/stn_1", "عبدالباسط عبدالصمد", "Abdul Basit Abdul Samad"},
        {"words.xml", "stn/stnQry/stn_2", "محمد صدیق منشاوی", "Mohamed Siddiq al-Minshawi"},
        {"words.xml", "stn/stnQry/stn_3", "محمود خلیل حصری", "Mahmoud Khalil al-Husary"},
        {"words.xml", "stn/stnAud/stn_con", "پیوسته", "Continuous"},
        {"words.xml", "stn/stnAud/stn_pge", "یک صفحه", "Single Page"},
        {"pge/hme/txt.xml", "ttl", "میرواله", "Mirvale"},
        {"pge/hme/txt.xml", "sendEmail/emlSub", "میرواله 4.0", "Mirvale 4.0"},
        {"pge/hme/txt.xml", "os/Android", "آندروید", "Android"},
        {"pge/hme/txt.xml", "os/Ios", "اپل", "Apple"},
        {"pge/hme/txt.xml", "os/Windows", "ویندوز", "Windows"},
        {"pge/hme/txt.xml", "os/Mac", "مک", "Mac"},
        {"pge/shw/txt.xml", "ttl", "میرواله", "Mirvale"},
        {"pge/shw/txt.xml", "player/lockscreen/artist", "روخوان فارسی میرواله",
         "Mirvale Persian reader"},
        {"pge/shw/txt.xml", "player/sndStt/Stt", "تلاش برای اتصال...", "Try to connect..."},
        {"pge/shw/txt.xml", "player/sndStt/Err", "اتصال ناموفق", "Connection Failed"},
        {"pge/shw/txt.xml", "toast/copy", "در کلیپبورد ذخیره شد", "Copied to Clipboard"},
        {"pge/shw/txt.xml", "qry/n1", "عبدالباسط عبدالصمد", "Abdul Basit Abdul Samad"},
        {"pge/shw/txt.xml", "qry/n2", "محمد صدیق منشاوی", "Mohamed Siddiq al-Minshawi"},
        {"pge/shw/txt.xml", "qry/n3", "محمود خلیل حصری", "Mahmoud Khalil al-Husary"},
    };
    for (const auto& r : rows) {
        // The file is part of the row's name because paths such as ttl occur in more than one
        // file.
        QTest::addRow("%s %s", r.file, r.path)
            << QString(r.file) << QString(r.path) << QString(r.fa) << QString(r.en);
    }
    // Single-language entries carry their text in "fa" here and leave "en" empty.
    const struct {
        const char* file;
        const char* path;
        const char* text;
    } plain[] = {
        {"pge/hme/txt.xml", "exist", "yes"},
        {"pge/hme/txt.xml", "sendEmail/emlID", "feedback@example.org"},
        {"pge/hme/txt.xml", "website", "https://www.example.org/mirvale/"},
        {"pge/shw/txt.xml", "exist", "yes"},
        {"pge/shw/txt.xml", "player/allowNativeIOS", "yes"},
        {"pge/shw/txt.xml", "player/allowNativeAndroid", "yes"},
    };
    for (const auto& r : plain) {
        QTest::addRow("%s %s", r.file, r.path)
            << QString(r.file) << QString(r.path) << QString(r.text) << QString();
    }
}

void TstDataset::xmlEntries() {
    QFETCH(QString, file);
    QFETCH(QString, path);
    QFETCH(QString, fa);
    QFETCH(QString, en);
    const QDomDocument doc = readXml(file);
    QCOMPARE(doc.documentElement().tagName(), QString(file == "words.xml" ? "word" : "text"));
    const QDomElement e = elementAt(doc, path);
    // An entry that is missing is reported by its path here, before an empty text could be
    // compared.
    QVERIFY2(!e.isNull(), qPrintable(path));
    // text() gathers the text of all descendants, so it suits only entries without language
    // children; an empty en marks those.
    if (en.isEmpty()) {
        QCOMPARE(e.text().trimmed(), fa);
    } else {
        QCOMPARE(e.firstChildElement("fa").text().trimmed(), fa);
        QCOMPARE(e.firstChildElement("en").text().trimmed(), en);
    }
}

void TstDataset::readerFlagsAndAddresses() {
    const QDomDocument words = readXml("words.xml");
    for (int n = 1; n <= 5; ++n) {
        const QString ready = elementAt(words, QString("stn/stnFar/stn_%1/ready").arg(n)).text();
        // Five readers are named, but only 1 and 2 are marked ready; 3 to 5 must say no, not
        // merely lack the entry.
        QCOMPARE(ready.trimmed(), QString(n <= 2 ? "yes" : "no"));
    }

    const QDomDocument urls = readXml("urls.xml");
    QCOMPARE(urls.documentElement().tagName(), QString("url"));
    QVector<QPair<QString, QString>> paths = {{"UPDATE_ZIP", "/upd/mirvale/ver40/"},
                                              {"NEWS", "/news/NwsMV40.txt"}};
    for (int n = 1; n <= 5; ++n)
        paths.append({QString("SND_FA_BASE%1").arg(n), QString("/Audio-quran/_rookhan%1/").arg(n)});
    for (int n = 1; n <= 3; ++n)
        paths.append({QString("SND_AR_BASE%1").arg(n), QString("/Audio-quran/_qaari%1/").arg(n)});
    for (const auto& [key, path] : paths) {
        // The host may be any, so the addresses can point to another server; scheme and path are
        // fixed.
        const QUrl url(elementAt(urls, key).text().trimmed(), QUrl::StrictMode);
        QVERIFY2(url.isValid() && url.scheme() == "http" && !url.host().isEmpty(), qPrintable(key));
        QCOMPARE(url.path(), path);
        // path() leaves out query and fragment, so the comparison above would not notice them.
        QVERIFY2(!url.hasQuery() && !url.hasFragment(), qPrintable(key));
    }
}

// The verses, taken back out of their pages, are exactly Tanzil's text: the digest is that of the
// 6236 text fields of the source's arabic.txt joined by line feeds.
void TstDataset::arabicTextIsTanzilsVerbatim() {
    // Takes the space before the sign, the number and the space after it, which are exactly what
    // the data set adds between verses. What remains is the bare text.
    static const QRegularExpression verseEnd(QStringLiteral(" \\x{06DD}[\\x{0660}-\\x{0669}]+ ?"));
    const QStringList pieces = readText("qrnTxtAr.txt").split('@');
    QStringList verses;
    for (int c = 1; c <= kChapters; ++c) {
        // A page ends right after a number, without a space, so joining with one gives the same
        // form as inside a page.
        QString chapter = pieces[c].split('#').join(' ');
        if (c != 1 && c != 9)
            chapter.replace(chapter.indexOf('\n'), 1, ' '); // the basmala's own line
        QStringList parts = chapter.split(verseEnd);
        // The chapter ends with a verse sign, so splitting leaves one empty part at the end; any
        // text there would belong to no verse.
        QVERIFY2(parts.last().isEmpty(), qPrintable(QString("chapter %1").arg(c)));
        parts.removeLast();
        QCOMPARE(int(parts.size()), Quran::versesPerChapter[c]);
        verses << parts;
    }
    QCOMPARE(int(verses.size()), kVerses);
    // The digest covers the UTF-8 bytes, so one changed vowel sign or space alters it, while
    // moving a page break does not.
    const QByteArray digest =
        QCryptographicHash::hash(verses.join('\n').toUtf8(), QCryptographicHash::Sha256).toHex();
    QCOMPARE(digest,
             QByteArray("32cc746d817cad9fd4366c7597bfceb177e7649233616c0a80309074b2eb99ee"));
}

namespace {
// What the data set builder needs and this machine lacks (its raw sources, python3), or empty;
// where nothing is missing, `sources` and `python` say where they are.
QString builderMissing(QString* sources, QString* python) {
    *sources = qEnvironmentVariable("MIRVALE_QURAN_SOURCES");
    // A variable that is unset reads as empty; the folder beside the source tree is tried then.
    if (sources->isEmpty())
        *sources = QStringLiteral(MIRVALE_SOURCE_DIR) + "/../shared/data/quran";
    // One file stands for the whole folder. When it is absent, python is left untouched, so
    // callers must look at the returned text first.
    if (!QFileInfo::exists(*sources + "/arabic.txt"))
        return QStringLiteral("the raw sources are not on this machine (MIRVALE_QURAN_SOURCES)");
    *python = QStandardPaths::findExecutable("python3");
    return python->isEmpty() ? QStringLiteral("no python3") : QString();
}

// Runs the builder with `arguments`; false when it has not ended within a minute.
bool runBuilder(QProcess& builder, const QString& python, const QStringList& arguments) {
    builder.start(python, QStringList{QStringLiteral(MIRVALE_SOURCE_DIR) +
                                      "/tools/dataset/build_dataset.py"} +
                              arguments);
    // Also false when the process could not be started. The exit code means something only after
    // true.
    return builder.waitForFinished(60000);
}
} // namespace

// Where the raw sources are at hand, the builder run again writes exactly the committed files.
void TstDataset::builderReproducesTheDataSet() {
    QString sources;
    QString python;
    // A machine without the raw sources or python3 skips the test and says why; that is no
    // failure.
    if (const QString missing = builderMissing(&sources, &python); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QTemporaryDir out;
    QProcess builder;
    QVERIFY(runBuilder(builder, python, {sources, out.path()}));
    // The error output serves as the failure message, so the builder's own words appear in the
    // report.
    QVERIFY2(builder.exitCode() == 0, builder.readAllStandardError().constData());
    int files = 0;
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString built = it.next();
        const QString relative = QDir(out.path()).relativeFilePath(built);
        QFile f(built);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared byte by byte, so a different line ending or byte-order mark counts as a
        // difference too.
        QVERIFY2(f.readAll() == readBytes(relative), qPrintable(relative));
        ++files;
    }
    // The loop visits only what was built and would not miss a file that is no longer written. The
    // count does: these are the 15 files that encoding_data() lists.
    QCOMPARE(files, 15);
}

namespace {
// A quran-meta package folder whose Hafs lists are the committed division file and page table
// written back as verse numbers through the whole Quran, with `change` applied to the lists.
void writeQuranMeta(const QString& folder,
                    const std::function<void(QMap<QString, QList<int>>&)>& change) {
    // Numbers the verses through the whole Quran, adding the lengths of the chapters before: verse
    // 6 of chapter 2 is 7 + 6 = 13.
    const auto through = [](int chapter, int verse) {
        int n = verse;
        for (int c = 1; c < chapter; ++c)
            n += Quran::versesPerChapter[c];
        return n;
    };
    QMap<QString, QList<int>> lists;
    const QMap<QString, QString> kinds = {{"j", "JuzList"},
                                          {"q", "HizbQuarterList"},
                                          {"m", "ManzilList"},
                                          {"r", "RukuList"},
                                          {"s", "SajdaList"}};
    // A line has four fields: the kind, one that is not needed here, the chapter and the verse.
    // Lines of another shape or kind are passed over.
    for (const QString& line : QString::fromUtf8(readBytes("qrnDiv.txt")).split('\n')) {
        const QStringList f = line.split('|');
        if (f.size() == 4 && kinds.contains(f[0]))
            lists[kinds[f[0]]] << through(f[2].toInt(), f[3].toInt());
    }
    for (const QString& line : QString::fromUtf8(readBytes("qrnPge.txt")).split('\n')) {
        const QStringList f = line.split('|');
        if (f.size() == 2)
            lists["PageList"] << through(f[0].toInt(), f[1].toInt());
    }
    // The change sees the bare lists, without 0 and end mark, so index 0 is the first entry:
    // PageList[299] is page 300.
    change(lists);
    QString ts = "// Hafs lists\n";
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        QStringList numbers;
        // The start lists open with 0 and close with the end mark, as the package writes them.
        if (it.key() != "SajdaList")
            numbers << "0";
        for (int n : it.value())
            numbers << QString::number(n);
        // One more than the last verse, 6236. The sajda list names single verses and not starts of
        // parts, so it has neither 0 nor end mark.
        if (it.key() != "SajdaList")
            numbers << "6237";
        ts += "export const " + it.key() + ": AyahId[] = [\n  " + numbers.join(", ") +
              "\n] as const\n";
    }
    QDir().mkpath(folder + "/src/lists");
    QFile pkg(folder + "/package.json");
    QVERIFY(pkg.open(QIODevice::WriteOnly));
    pkg.write(R"({"name": "quran-meta", "version": "0.0.1", "license": "MIT"})");
    // Both files are closed when the function returns, which writes out what is still buffered;
    // the builder starts only after that.
    QFile lists_ts(folder + "/src/lists/HafsLists.ts");
    QVERIFY(lists_ts.open(QIODevice::WriteOnly));
    lists_ts.write(ts.toUtf8());
}
} // namespace

void TstDataset::builderChecksTheDivisions_data() {
    using Lists = QMap<QString, QList<int>>;
    // The column holds the function itself, so each row brings its own damage and the test body
    // stays the same for all.
    QTest::addColumn<std::function<void(Lists&)>>("change");
    QTest::addColumn<bool>("accepted");
    // The unchanged lists must be accepted. This shows that the folder written here is well
    // formed, so a refusal in another row is due to that row's change.
    QTest::addRow("as committed") << std::function<void(Lists&)>([](Lists&) {}) << true;
    QTest::addRow("a page starts a verse late")
        << std::function<void(Lists&)>([](Lists& l) { l["PageList"][299] += 1; }) << false;
    // Takes out the eleventh entry; the others stay valid starts in rising order, so only the
    // length of the list gives it away.
    QTest::addRow("a juz missing")
        << std::function<void(Lists&)>([](Lists& l) { l["JuzList"].removeAt(10); }) << false;
    // Moves the start of juz 6 on by one verse, away from the hizb quarter that begins there.
    QTest::addRow("a juz off its hizb quarter")
        << std::function<void(Lists&)>([](Lists& l) { l["JuzList"][5] += 1; }) << false;
    // The same verses remain, each still valid; just the order of the third and fourth is wrong.
    QTest::addRow("sajdas out of order")
        << std::function<void(Lists&)>([](Lists& l) { l["SajdaList"].swapItemsAt(2, 3); }) << false;
    // 6300 is above 6236, so there is no chapter and verse to turn it into.
    QTest::addRow("a ruku beyond the last verse")
        << std::function<void(Lists&)>([](Lists& l) { l["RukuList"].last() = 6300; }) << false;
}

void TstDataset::builderChecksTheDivisions() {
    using Lists = QMap<QString, QList<int>>;
    QFETCH(std::function<void(Lists&)>, change);
    QFETCH(bool, accepted);
    QString sources;
    QString python;
    if (const QString missing = builderMissing(&sources, &python); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QTemporaryDir meta;
    writeQuranMeta(meta.path(), change);
    QTemporaryDir out;
    QProcess builder;
    // The third argument hands over the package folder; builderReproducesTheDataSet() runs the
    // builder without one.
    QVERIFY(runBuilder(builder, python, {sources, out.path(), meta.path()}));
    // Compares two truth values: exit code 0 is required where the row is accepted and forbidden
    // where it is not.
    QCOMPARE(builder.exitCode() == 0, accepted);
    QFile built(out.filePath("qrnDiv.txt"));
    if (!accepted) {
        // Nothing is written at all.
        QVERIFY(QDir(out.path()).isEmpty());
        return;
    }
    QVERIFY(built.open(QIODevice::ReadOnly));
    // The committed divisions were turned into running verse numbers and back by the builder;
    // getting the same bytes shows that both conversions agree.
    QVERIFY(built.readAll() == readBytes("qrnDiv.txt"));
}

// Files, XML and a child process need no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstDataset)
#include "tst_dataset.moc"
