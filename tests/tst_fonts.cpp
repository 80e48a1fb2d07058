/*
 * Checks that the logical font names the program asks for lead to fonts embedded in it, and that
 * those fonts can draw the text given to them. Fonts are registered once before the first test,
 * and that process-wide registration is shared by the tests after it. Some tests ask the registry
 * for names, sizes and weights; others go down to the raw font or to a laid-out line, where a
 * substitute font would show. The table-driven tests run once for each row of their data slot.
 */
#include "platform/FontRegistry.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

namespace {

QString persianLetters() {
    return QStringLiteral("پچژگیک");
}
// These digits have code points of their own, apart from the Arabic-Indic ones below, so a font
// may cover one set and lack the other.
QString persianDigits() {
    return QStringLiteral("۰۱۲۳۴۵۶۷۸۹");
}
QString arabicIndicDigits() {
    return QStringLiteral("٠١٢٣٤٥٦٧٨٩");
}
// Letters with fatha, kasra, damma, shadda, sukun, tanwin and the small high marks of the
// Quran text, then the end-of-verse sign.
QString arabicWithMarks() {
    return QStringLiteral("بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ ۝ "
                          "كِتَٰبٌ "
                          "عَلِيمًا "
                          "ۚ "
                          "ۖ "
                          "ۗ");
}

QRawFont rawFontOf(const QString& logical) {
    const QFont f = FontRegistry::font(logical, 40);
    return QRawFont::fromFont(f, QFontDatabase::Any);
}

// Empty when the font itself has a glyph for everything in the text. The loop goes by UTF-16 unit,
// so the text must stay within the Basic Multilingual Plane: a surrogate pair would be looked up
// as two halves.
QString missingCharacters(const QRawFont& raw, const QString& text) {
    QString missing;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        // A missing U+067E is added as "U+067e ": four hex digits, zero-padded, in lower case.
        if (!raw.supportsCharacter(c))
            missing += QStringLiteral("U+%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return missing;
}

} // namespace

class TstFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontRegistry::registerAll(); }

    void logicalFamilyResolvesToEmbeddedFont_data() {
        QTest::addColumn<QString>("logical");
        QTest::addColumn<QString>("real");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Naskh") << "Naskh"
                               << "Amiri Quran" << false;
        QTest::newRow("B Zar") << "B Zar"
                               << "Vazirmatn" << false;
        QTest::newRow("B Titr") << "B Titr"
                                << "Titr" << true;
        QTest::newRow("B Homa") << "B Homa"
                                << "Homa" << false;
        QTest::newRow("Franklin") << "Franklin Gothic Medium"
                                  << "Libre Franklin" << false;
    }
    void logicalFamilyResolvesToEmbeddedFont() {
        QFETCH(QString, logical);
        QFETCH(QString, real);
        QFETCH(bool, bold);

        const QString family = FontRegistry::family(logical);
        // A prefix match lets the family name go on after the expected words, while an empty
        // result still fails.
        QVERIFY2(family.startsWith(real), qPrintable(family));
        QVERIFY(FontRegistry::isEmbedded(family));

        const QFont f = FontRegistry::font(logical, 38);
        QCOMPARE(f.pixelSize(), 38);
        // Checked both ways: a bold row must give at least Bold, and the other rows must stay
        // below it.
        QCOMPARE(f.weight() >= QFont::Bold, bold);
        // The font the engine really picks is the embedded one, not a system look-alike.
        QVERIFY2(QFontInfo(f).family().startsWith(real), qPrintable(QFontInfo(f).family()));
    }

    void registeringTwiceAddsNoFonts() {
        FontRegistry::registerAll();
        FontRegistry::registerAll();
        // Application font ids are handed out in order: five files, ids 0 to 4.
        for (int id = 0; id < 5; ++id)
            QVERIFY(!QFontDatabase::applicationFontFamilies(id).isEmpty());
        // A repeated registration would have taken id 5 onwards. Both this id and the loop's bound
        // depend on the number of font files.
        QVERIFY(QFontDatabase::applicationFontFamilies(5).isEmpty());
    }

    void unknownNamesAreNotServed() {
        QVERIFY(FontRegistry::family("Times New Roman").isEmpty());
        // Lookup is case-sensitive: "Naskh" is served, "naskh" is not.
        QVERIFY(FontRegistry::family("naskh").isEmpty());
        QVERIFY(!FontRegistry::isEmbedded("DejaVu Sans"));
        QVERIFY(!FontRegistry::isEmbedded(QString()));
    }

    void fontCoversWhatItDraws_data() {
        QTest::addColumn<QString>("logical");
        QTest::addColumn<QString>("text");
        QTest::newRow("Naskh: Quran text with marks") << "Naskh" << arabicWithMarks();
        QTest::newRow("Naskh: verse-end sign and digits")
            << "Naskh" << QStringLiteral("\u06DD") + arabicIndicDigits();
        for (const char* persian : {"B Zar", "B Titr", "B Homa"}) {
            QTest::addRow("%s: Persian letters and digits", persian)
                << persian << persianLetters() + persianDigits();
        }
        QTest::newRow("B Zar: Arabic-Indic digits") << "B Zar" << arabicIndicDigits();
        QTest::newRow("Franklin: Latin")
            << "Franklin Gothic Medium"
            << QStringLiteral(
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;!?()-'");
    }
    void fontCoversWhatItDraws() {
        QFETCH(QString, logical);
        QFETCH(QString, text);
        const QRawFont raw = rawFontOf(logical);
        QVERIFY(raw.isValid());
        // Without this, a system font standing in for the embedded one could pass the coverage
        // check.
        QVERIFY2(FontRegistry::isEmbedded(raw.familyName()), qPrintable(raw.familyName()));
        const QString missing = missingCharacters(raw, text);
        QVERIFY2(missing.isEmpty(), qPrintable("not covered: " + missing));
    }

    void verseEndSignEnclosesItsDigits() {
        // Amiri Quran draws U+06DD followed by digits as one ornament with the number set
        // inside it, so the pair is no wider than the bare sign and far narrower than the
        // sign and the digits side by side.
        const QFont f = FontRegistry::font("Naskh", 40);
        // No line width is set, so the whole text lands on the single line and its natural width
        // is that of the full text.
        const auto width = [&f](const QString& text) {
            QTextLayout layout(text, f);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            // QVERIFY returns without a value on failure, which a lambda returning a width can't
            // do, so it sits in a void lambda called on the spot.
            for (const QGlyphRun& run : layout.glyphRuns())
                [&run] { QVERIFY(FontRegistry::isEmbedded(run.rawFont().familyName())); }();
            return layout.lineAt(0).naturalTextWidth();
        };
        const qreal sign = width(QStringLiteral("\u06DD"));
        const qreal digits = width(QStringLiteral("\u0661\u0662\u0663"));
        const qreal together = width(QStringLiteral("\u06DD\u0661\u0662\u0663"));
        QVERIFY(sign > 0 && digits > 0);
        // With a sign of 40 and digits of 30 the bound is 55: side by side they would take 70 and
        // fail, enclosed they take about 40 and pass.
        QVERIFY2(together < sign + digits * 0.5,
                 qPrintable(QStringLiteral("sign %1, digits %2, together %3")
                                .arg(sign)
                                .arg(digits)
                                .arg(together)));
    }
};

QTEST_MAIN(TstFonts)
#include "tst_fonts.moc"
