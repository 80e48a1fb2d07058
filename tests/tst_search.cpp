// Finding verses by their words, on the shipped texts. The expected counts and first hits are
// counted here from the raw text files with a regular expression written letter by letter, not
// with the search's own plain form.
#include "services/DataSet.h"
#include "services/PageVerses.h"
#include "services/Search.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Chapter and verse count from 1, and the text keeps its diacritics.
struct RawVerse {
    int chapter;
    int verse;
    QString text;
};

QString rawFile(const QString& name) {
    QFile in(QStringLiteral(MIRVALE_SOURCE_DIR) + "/dta/" + name);
    // An unreadable file gives an empty string, from which rawVerses() makes an empty list;
    // rawVersesAreAllThere() then fails on the count.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll());
}

// The verses as a reader sees them: Arabic verses end with the verse sign and number;
// translations are numbered lines; the basmala line that opens a chapter is left out.
QList<RawVerse> rawVerses(const QString& language) {
    const QString name = language == "ar"   ? "qrnTxtAr.txt"
                         : language == "fa" ? "qrnTxtFa.txt"
                                            : "qrnTxtEn.txt";
    // What stands before the first '@' takes index 0, so chapters[c] is chapter c and the loop can
    // start at 1.
    const QStringList chapters = rawFile(name).split('@');
    QList<RawVerse> all;
    for (int c = 1; c <= 114 && c < chapters.size(); ++c) {
        QString text = chapters[c];
        // In the Arabic text '#' only parts words, while in the translations it ends a line.
        // Replacing it first means that the line breaks looked for below in Arabic are those of
        // the file itself.
        text.replace('#', language == "ar" ? ' ' : '\n');
        if (language == "ar") {
            // Chapter 1 keeps its first line, because there it is a numbered verse. A chapter
            // without a line break is kept whole.
            if (c != 1 && text.contains('\n'))
                text = text.mid(text.indexOf('\n') + 1);
            // The number follows the sign, so every part after the first begins with the number of
            // the verse before it. "A", sign, "1 B", sign, "2" splits into "A", "1 B" and "2": k =
            // 1 stores A and strips the 1, k = 2 stores B, and what follows the last number is
            // dropped.
            const QStringList parts = text.split(QChar(0x06DD));
            // parts[k] (k >= 1) starts with the number of verse k, then the next verse.
            QString verseText = parts[0];
            for (int k = 1; k < parts.size(); ++k) {
                all.append({c, k, verseText.trimmed()});
                QString rest = parts[k];
                int d = 0;
                // isDigit() accepts the decimal digits of any script, so Arabic-Indic numbers are
                // skipped as well.
                while (d < rest.size() && rest[d].isDigit())
                    ++d;
                verseText = rest.mid(d);
            }
        } else {
            int v = 0;
            for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
                // The verse number comes from counting the lines, not from the digits in the
                // brackets. Without a ')' indexOf() gives -1, and mid(0) keeps the whole line.
                const int close = int(line.indexOf(')'));
                all.append({c, ++v, line.mid(close + 1).trimmed()});
            }
        }
    }
    return all;
}

// A letter as the raw text may write it: any of its forms, then any marks.
QString letterPattern(QChar c) {
    // Vowel signs, the superscript alef, Quranic signs, the stretching stroke, a lone hamza and
    // the non-joiner may follow a letter any number of times, or not at all.
    const QString marks = "[\\x{064B}-\\x{065F}\\x{0670}\\x{06D6}-\\x{06ED}\\x{0640}\\x{0621}"
                          "\\x{200C}]*";
    QString forms;
    // Each group works both ways for the letters listed as cases: an Arabic kaf finds a Persian
    // one and the reverse. Forms that appear only inside a class, such as alef with hamza, fall to
    // the default when they stand in the query and then match only themselves.
    switch (c.unicode()) {
    case 0x0627:
        forms = "[\\x{0627}\\x{0671}\\x{0623}\\x{0625}\\x{0622}]";
        break;
    case 0x064A:
    case 0x06CC:
    case 0x0649:
        forms = "[\\x{064A}\\x{06CC}\\x{0649}\\x{0626}]";
        break;
    case 0x0643:
    case 0x06A9:
        forms = "[\\x{0643}\\x{06A9}]";
        break;
    case 0x0647:
        forms = "[\\x{0647}\\x{0629}]";
        break;
    default:
        // Escaped, because a query character could have a meaning of its own in a pattern.
        forms = QRegularExpression::escape(QString(c));
    }
    return forms + marks;
}

// Where a word of the raw text begins with `query`, letter by letter: Arabic letters may have
// an alef (written or superscript) after them that the query leaves out; English ignores case.
QRegularExpression rawRule(const QString& query, const QString& language) {
    // The whole group is optional, so it matches where the text has no alef at this place.
    const QString alef = "(?:[\\x{0627}\\x{0670}\\x{0671}\\x{0623}\\x{0625}\\x{0622}]"
                         "[\\x{064B}-\\x{065F}\\x{0670}\\x{06D6}-\\x{06ED}\\x{0640}]*)?";
    // The lookbehind ties the match to the beginning of a word, and the class after it skips a
    // hamza or marks before the first letter. Nothing ties the end, so "believ" also finds
    // "believe".
    QString pattern = "(?<![\\p{L}\\p{M}\\x{0640}])[\\x{0621}\\p{M}]*";
    bool wordStart = true;
    for (const QChar c : query) {
        if (c == ' ') {
            // Pause signs can stand alone between two words, so they count as part of the gap.
            pattern += "[\\s\\x{06D6}-\\x{06ED}]+";
            wordStart = true;
            continue;
        }
        // An alef inside a word is optional, because the text may write it as a small sign or
        // leave it out. At the start of a word it goes through letterPattern() and is required,
        // and a space in the query sets wordStart again for the next word.
        if (language != "en" && c == QChar(0x0627) && !wordStart) {
            pattern += alef;
            continue;
        }
        pattern += letterPattern(c);
        // This also lets a query without an alef match a word that has a full one after this
        // letter.
        if (language != "en")
            pattern += alef;
        wordStart = false;
    }
    return QRegularExpression(pattern, language == "en" ? QRegularExpression::CaseInsensitiveOption
                                                        : QRegularExpression::NoPatternOption);
}

// All three stay 0 when no verse matches.
struct Expected {
    int count = 0;
    int chapter = 0;
    int verse = 0;
};

Expected counted(const QString& query, const QString& language) {
    const QRegularExpression rule = rawRule(query, language);
    Expected expected;
    for (const RawVerse& v : rawVerses(language)) {
        // A verse counts once, however many of its words match.
        if (!rule.match(v.text).hasMatch())
            continue;
        // The old value is 0 only for the first match, and the verses come in file order, so
        // chapter and verse keep the earliest hit.
        if (expected.count++ == 0) {
            expected.chapter = v.chapter;
            expected.verse = v.verse;
        }
    }
    return expected;
}

DataSet& shippedTexts() {
    // Built on first use and kept until the program ends, so it outlives every Search made from it
    // here.
    static DataSet data;
    return data;
}
} // namespace

class TstSearch : public QObject {
    Q_OBJECT
private slots:
    void rawVersesAreAllThere();
    void queries_data();
    void queries();
    void sameForms_data();
    void sameForms();
    void shortQueriesFindNothing_data();
    void shortQueriesFindNothing();
    void theScanAgrees();
    void aSearchWaitsForTheIndexBeingBuilt();
    void verseOnItsPage_data();
    void verseOnItsPage();

private:
    TempStorage m_storage;
};

void TstSearch::rawVersesAreAllThere() {
    for (const QString& language : QStringList{"ar", "fa", "en"}) {
        const QList<RawVerse> raw = rawVerses(language);
        // The raw reading has to be complete before the counts taken from it can judge the search,
        // so it is checked first, and Search::verses() must reach the same total.
        QCOMPARE(raw.size(), 6236);
        Search search(shippedTexts());
        QCOMPARE(Search::verses(rawFile(language == "ar"   ? "qrnTxtAr.txt"
                                        : language == "fa" ? "qrnTxtFa.txt"
                                                           : "qrnTxtEn.txt")
                                    .split('@'),
                                language)
                     .size(),
                 6236);
    }
}

void TstSearch::queries_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("query");
    // It differs from the query where the rule would take a typed form literally.
    QTest::addColumn<QString>("plainQuery"); // the letters the rule counts with
    // Arabic as typed: no diacritics, plain alef and ya.
    QTest::addRow("ar the Merciful") << "ar"
                                     << "الرحمن"
                                     << "الرحمن";
    QTest::addRow("ar the worlds") << "ar"
                                   << "العالمين"
                                   << "العالمين";
    QTest::addRow("ar in the name of God") << "ar"
                                           << "بسم الله"
                                           << "بسم الله";
    QTest::addRow("ar word beginning") << "ar"
                                       << "يعلمو"
                                       << "يعلمو";
    // The rule has no case for a typed alef with hamza, so the plain column gives the bare alef,
    // whose class includes the hamza form.
    QTest::addRow("ar with hamza on alef") << "ar"
                                           << "أنزل"
                                           << "انزل";
    QTest::addRow("ar alef maqsura typed as ya") << "ar"
                                                 << "موسي"
                                                 << "موسي";
    // Marks typed in the query would become letters the rule insists on, so the plain column
    // leaves them out.
    QTest::addRow("ar with diacritics") << "ar"
                                        << "ٱلرَّحِيمِ"
                                        << "الرحيم";
    QTest::addRow("ar on a Persian keyboard") << "ar"
                                              << "کتاب"
                                              << "كتاب";
    // Persian across ya, kaf and the non-joiner.
    QTest::addRow("fa mercy") << "fa"
                              << "مهربان"
                              << "مهربان";
    QTest::addRow("fa Arabic ya") << "fa"
                                  << "پيامبر"
                                  << "پیامبر";
    QTest::addRow("fa Arabic kaf") << "fa"
                                   << "كتاب"
                                   << "کتاب";
    // Both columns lack the non-joiner; the rule still finds the written form because its marks
    // include U+200C.
    QTest::addRow("fa without the non-joiner") << "fa"
                                               << "میپرستیم"
                                               << "میپرستیم";
    // English without regard to case.
    QTest::addRow("en merciful") << "en"
                                 << "MERCIFUL"
                                 << "merciful";
    QTest::addRow("en two words") << "en"
                                  << "the Beneficent"
                                  << "the beneficent";
    QTest::addRow("en word beginning") << "en"
                                       << "believ"
                                       << "believ";
}

void TstSearch::queries() {
    QFETCH(QString, language);
    QFETCH(QString, query);
    QFETCH(QString, plainQuery);
    const Expected expected = counted(plainQuery, language);
    // With an expected count of zero, a search that finds nothing would pass.
    QVERIFY2(expected.count > 0, "the rule finds no verse; the table is wrong");
    Search search(shippedTexts());
    const Search::Results results = search.find(language, query, 5);
    // The limit of 5 applies to the hits; the count still has to cover every matching verse.
    QCOMPARE(results.count, expected.count);
    QVERIFY(!results.hits.isEmpty());
    const Search::Hit& first = results.hits.first();
    QCOMPARE(first.chapter, expected.chapter);
    QCOMPARE(first.verse, expected.verse);
    // The marked part is a match of the rule on its own.
    const QString marked = first.text.mid(first.start, first.length);
    QVERIFY2(rawRule(plainQuery, language).match(marked).hasMatch(), qPrintable(marked));
    // Marks are characters of their own, so the marked part may be longer than the query: six
    // typed letters allow up to 24. The bound catches a mark that runs on over the verse.
    QVERIFY2(marked.size() <= plainQuery.size() * 4, qPrintable(marked));

    // Built ahead on a worker, the index finds the same.
    Search ahead(shippedTexts());
    // The spy has to be in place before the work starts, or the signal could be missed.
    QSignalSpy ready(&ahead, &Search::prepared);
    ahead.prepareAhead(language);
    // Polling also runs the event loop, through which the end of the worker's task can reach this
    // thread.
    QTRY_VERIFY(ahead.isPrepared(language));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.first().first().toString(), language);
    const Search::Results early = ahead.find(language, query, 5);
    QCOMPARE(early.count, results.count);
    QCOMPARE(early.hits.first().chapter, first.chapter);
    QCOMPARE(early.hits.first().verse, first.verse);
    QCOMPARE(early.hits.first().start, first.start);
    QCOMPARE(early.hits.first().length, first.length);
}

void TstSearch::sameForms_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addRow("Uthmani marks") << "الرحمن"
                                   << "ٱلرَّحْمَـٰنِ";
    QTest::addRow("superscript alef") << "العالمين"
                                      << "ٱلْعَـٰلَمِينَ";
    QTest::addRow("hamza forms") << "اياك"
                                 << "إِيَّاكَ";
    // The pause sign stands between two spaces; once it is dropped they must count as one.
    QTest::addRow("small letters and pause") << "ريب فيه"
                                             << "رَيْبَ ۛ فِيهِ";
    QTest::addRow("Persian ya and kaf") << "كريم"
                                        << "کریم";
    QTest::addRow("non-joiner") << "میپرستیم"
                                << "می‌پرستیم";
    // Punctuation has to go too, not just case and accents.
    QTest::addRow("English case and accents") << "cafe noel"
                                              << "Café, NOËL!";
}

void TstSearch::sameForms() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // Both sides are normalised, so this asks that the two spellings meet, not what the common
    // form looks like.
    QCOMPARE(Search::normalise(written), Search::normalise(typed));
}

void TstSearch::shortQueriesFindNothing_data() {
    QTest::addColumn<QString>("query");
    QTest::addRow("empty") << "";
    QTest::addRow("spaces") << "   ";
    QTest::addRow("one letter") << "ا";
    // Two marks follow the letter, so the length has to be judged after they are dropped.
    QTest::addRow("one letter with marks") << "بِّ";
    QTest::addRow("one Latin letter") << "a";
}

void TstSearch::shortQueriesFindNothing() {
    QFETCH(QString, query);
    Search search(shippedTexts());
    for (const QString& language : QStringList{"ar", "fa", "en"}) {
        const Search::Results results = search.find(language, query);
        QCOMPARE(results.count, 0);
        QVERIFY(results.hits.isEmpty());
        // Nothing was read or built for it.
        QVERIFY(!search.isPrepared(language));
    }
}

void TstSearch::theScanAgrees() {
    Search search(shippedTexts());
    // find() and scanCount() are compared with each other only; the raw files play no part here.
    for (const QString& query : {QStringLiteral("الله"), QStringLiteral("قال")})
        QCOMPARE(search.find("ar", query).count, search.scanCount("ar", query));
}

void TstSearch::aSearchWaitsForTheIndexBeingBuilt() {
    // Searched while the worker is still at it, each text finds what a text built in place
    // finds, and its index is told ready once.
    Search inPlace(shippedTexts());
    Search ahead(shippedTexts());
    QSignalSpy ready(&ahead, &Search::prepared);
    const QStringList languages{"ar", "fa", "en"};
    // All three are started before the first find(), and no events are processed in between, so
    // the searches below can meet work still under way.
    for (const QString& language : languages)
        ahead.prepareAhead(language);
    // The order follows `languages`: the query at k is meant for the text at k.
    const QStringList queries{QStringLiteral("الرحمن"), QStringLiteral("مهربان"),
                              QStringLiteral("merciful")};
    for (int k = 0; k < languages.size(); ++k) {
        const Search::Results a = ahead.find(languages.at(k), queries.at(k));
        const Search::Results b = inPlace.find(languages.at(k), queries.at(k));
        // Two empty results would agree as well, so the reference must have found something.
        QVERIFY(b.count > 0);
        QCOMPARE(a.count, b.count);
        QCOMPARE(a.hits.size(), b.hits.size());
        for (int h = 0; h < a.hits.size(); ++h) {
            QCOMPARE(a.hits.at(h).chapter, b.hits.at(h).chapter);
            QCOMPARE(a.hits.at(h).verse, b.hits.at(h).verse);
        }
    }
    // The workers' ends, delivered now, tell nothing more.
    QTest::qWait(100);
    // One signal for each language: a find() that had to wait and the worker's own end must not
    // both report the same index.
    QCOMPARE(ready.count(), 3);
}

void TstSearch::verseOnItsPage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("verse");
    QTest::addColumn<QString>("shown"); // empty: not on the page
    // The first line is the basmala, which belongs to no verse; each verse then runs up to its
    // sign and number.
    const QString ar = QStringLiteral("بِسْمِ ٱللَّهِ\nالٓمٓ \u06dd١ ذَٰلِكَ ٱلْكِتَـٰبُ \u06dd٢ ");
    QTest::addRow("ar after the basmala line") << "ar" << ar << 1 << "الٓمٓ \u06dd١";
    // The span takes in the sign and number but not the space after them.
    QTest::addRow("ar") << "ar" << ar << 2 << "ذَٰلِكَ ٱلْكِتَـٰبُ \u06dd٢";
    QTest::addRow("ar not here") << "ar" << ar << 3 << "";
    const QString arTwoDigits = QStringLiteral("قَالَ \u06dd١٢ رَبِّ \u06dd١٣");
    QTest::addRow("ar 12, not 1") << "ar" << arTwoDigits << 12 << "قَالَ \u06dd١٢";
    // The digits after the sign have to be read as a whole number, or the 1 in 12 would pass for
    // verse 1.
    QTest::addRow("ar 1 is not 12") << "ar" << arTwoDigits << 1 << "";
    const QString fa = QStringLiteral("(۱) یک\n(۲) دو\nادامه\n(۳) سه\n");
    // The second line has no number of its own and so still belongs to verse 2.
    QTest::addRow("fa over two lines") << "fa" << fa << 2 << "(۲) دو\nادامه";
    QTest::addRow("fa last") << "fa" << fa << 3 << "(۳) سه";
    const QString en = QStringLiteral("(9) Nine, as in (10).\n(10) Ten. \n");
    // The "(10)" inside verse 9 is not at the start of a line and must not be taken for the
    // beginning of verse 10.
    QTest::addRow("en number inside a verse") << "en" << en << 10 << "(10) Ten.";
    QTest::addRow("en first") << "en" << en << 9 << "(9) Nine, as in (10).";
    QTest::addRow("en none") << "en" << en << 0 << "";
}

void TstSearch::verseOnItsPage() {
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(int, verse);
    QFETCH(QString, shown);
    const PageVerses::Span span = PageVerses::find(page, language, verse);
    // For a verse that is not on the page the span must select nothing, as with length 0; a length
    // of -1 would make mid() return everything from start on.
    QCOMPARE(page.mid(span.start, span.length), shown);
}

// No window is needed; the core application still provides the event loop that the polling and the
// signals rely on.
QTEST_GUILESS_MAIN(TstSearch)
#include "tst_search.moc"
