#include "AppHarness.h"
#include "ReadingRun.h"

#include "interface/home/HomeScreen.h"
#include "interface/keypad/Keypad.h"
#include "interface/loading/LoadingCover.h"
#include "interface/reading/AudioButton.h"
#include "interface/reading/Body.h"
#include "interface/reading/LabelButton.h"
#include "interface/reading/LanguageButton.h"
#include "interface/reading/PageSelector.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/PlayButton.h"
#include "interface/reading/PressLook.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/SeekFill.h"
#include "interface/reading/ShareButton.h"
#include "interface/reading/TextBoard.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shared/Toast.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "platform/FileLoader.h"
#include "platform/PageText.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Settings.h"
#include "Shown.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <cmath>
#include <limits>

using Reading::ReadingScreen;

namespace {
// As the data set writes it: shadda before fatha.
const QString BASMALA = QString::fromUtf16(
    u"\u0628\u0650\u0633\u0652\u0645\u0650 \u0671\u0644\u0644\u0651\u064E\u0647\u0650 "
    u"\u0671\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0640\u0670\u0646\u0650 "
    u"\u0671\u0644\u0631\u0651\u064E\u062D\u0650\u064A\u0645\u0650");
// The end-of-verse sign. In the Arabic text the verse number follows it in Arabic-Indic digits:
// U+0661 is 1 and U+0665 is 5.
const QChar VERSE_END(0x06DD);

// The page text as the screen paints it, `pad` units of room above and below.
QImage paintText(PageText* text, int pad) {
    // The padding keeps ink that rises above or hangs below the item's own rectangle. Together
    // with the translation below it puts item row 0 on image row `pad`, so a caller must add `pad`
    // to a layout position to find its row in the image.
    const QRectF rect = text->boundingRect().adjusted(0, -pad, 0, pad);
    QImage image(rect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(0, pad);
    QStyleOptionGraphicsItem option;
    // The whole padded area is declared exposed, so a paint method that draws just the exposed
    // part leaves nothing out.
    option.exposedRect = rect;
    text->paint(&painter, &option, nullptr);
    return image;
}

// Leftmost and rightmost inked columns between two rows.
std::pair<int, int> inkSpan(const QImage& image, int top, int bottom) {
    // Both limits start beyond the opposite edge. With no ink in the rows the result is {width,
    // -1}, which fails the caller's check of the right edge instead of passing as a blank line.
    int left = image.width();
    int right = -1;
    // The row range is clamped to the image and excludes `bottom`, so a band reaching past the
    // first or last row reads no memory outside the image.
    for (int y = qMax(0, top); y < qMin(image.height(), bottom); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha runs from 0 to 255, so a pixel counts as ink from about a quarter opacity; the
            // faint fringe of antialiased letters does not widen the span.
            if (qAlpha(row[x]) > 64) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

class TstReading : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstEntryShowsTheSelectedPage();
    void emptyPositionOpensChapterOnePageOne();
    void textLanguagesAndSizes_data();
    void textLanguagesAndSizes();
    void fullArabicScriptLinesReachTheMeasure_data();
    void fullArabicScriptLinesReachTheMeasure();
    void longPageIsLaidOutToItsEnd();
    void scrolledTextStaysOffTheFrame_data();
    void scrolledTextStaysOffTheFrame();
    void textKeepsLetterProportions();
    void buttonsWaitForTheEntryAnimation();
    void selectorLabelsKeepClearOfTheDiamonds_data();
    void selectorLabelsKeepClearOfTheDiamonds();

private:
    std::unique_ptr<ReadingRun> m_run;
};

void TstReading::init() {
    // Every entry gets all of its parts: a missing one fails the test.
    QTest::failOnWarning(QRegularExpression("lacks a part"));
    m_run = std::make_unique<ReadingRun>();
    QVERIFY(m_run->started());
}

void TstReading::cleanup() {
    m_run.reset();
}

void TstReading::firstEntryShowsTheSelectedPage() {
    AppHarness::current().durations().reading = 0.44;
    AppHarness::current().settings().textLanguage = QStringLiteral("ar");
    QVERIFY(AppHarness::shownData().qrnTxtAr.isEmpty());
    ReadingScreen* screen = m_run->enter(2, 1);
    QVERIFY(screen);
    QVERIFY(!m_run->app().app()->loading()->isVisible());
    QCOMPARE(AppHarness::current().durations().reading, 0.0);
    QCOMPARE(AppHarness::shownData().shw.text(QStringLiteral("exist")), QStringLiteral("yes"));
    QCOMPARE(AppHarness::shownData().qrnTxtAr.size(), 116);
    QCOMPARE(AppHarness::shownData().qrnTxtFa.size(), 116);
    QCOMPARE(AppHarness::shownData().qrnTxtEn.size(), 116);

    const QString text = screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"))->text();
    // The basmala stands on its own line, then the first verse; the page closes with the
    // fifth verse's sign, then the added space and line break.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), BASMALA);
    QVERIFY(lines.at(1).startsWith(QStringLiteral("الٓمٓ ") + VERSE_END + QChar(0x0661)));
    QVERIFY2(text.endsWith(QString(VERSE_END) + QChar(0x0665) + QStringLiteral(" \n")),
             qPrintable(text.right(12)));
    QCOMPARE(screen->child<Reading::LabelButton>(QStringLiteral("txtMc"))->text(),
             Reading::LabelButton::label(AppHarness::shownData(), 2, 1,
                                         AppHarness::current().settings().language));
    QVERIFY(Reading::LabelButton::label(AppHarness::shownData(), 2, 1,
                                        AppHarness::current().settings().language)
                .endsWith(QStringLiteral("1 تا 5)")));
}

void TstReading::emptyPositionOpensChapterOnePageOne() {
    AppHarness::current().settings().textLanguage = QStringLiteral("en");
    ReadingScreen* screen = m_run->enter(0, 0);
    QVERIFY(screen);
    QCOMPARE(AppHarness::current().selection().chapter, 1u);
    QCOMPARE(AppHarness::current().selection().page, 1u);
    QVERIFY(screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"))
                ->text()
                .startsWith(QStringLiteral("(1) In the name of Allah")));
    QVERIFY(!m_run->part(QStringLiteral("btnL"))->isVisible());
    QVERIFY(!m_run->part(QStringLiteral("btnR"))->isVisible());
}

// The interface language varies between rows to show that the format follows the text's language
// and size alone. Line heights at 1.44 are cut to whole units, not rounded: 30 gives 43.2 and so
// 43, 40 gives 57.6 and so 57. The label "x" is none of the known sizes and gives English text 50
// pixels, one step above the 40 of "m".
void TstReading::textLanguagesAndSizes_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("rtl");
    // The Arabic text at the Quran face's own line spacing, the others at 1.44 times the size.
    QTest::addRow("ar s, en ui") << "en"
                                 << "ar"
                                 << "s"
                                 << "Naskh" << 40 << 98 << 30 << true;
    QTest::addRow("ar m") << "fa"
                          << "ar"
                          << "m"
                          << "Naskh" << 50 << 123 << 30 << true;
    QTest::addRow("ar l") << "fa"
                          << "ar"
                          << "l"
                          << "Naskh" << 60 << 147 << 30 << true;
    QTest::addRow("fa m, en ui") << "en"
                                 << "fa"
                                 << "m"
                                 << "B Zar" << 50 << 72 << 30 << true;
    QTest::addRow("en s, fa ui") << "fa"
                                 << "en"
                                 << "s"
                                 << "Franklin Gothic Medium" << 30 << 43 << 20 << false;
    QTest::addRow("en m") << "en"
                          << "en"
                          << "m"
                          << "Franklin Gothic Medium" << 40 << 57 << 20 << false;
    QTest::addRow("en, odd size label") << "en"
                                        << "en"
                                        << "x"
                                        << "Franklin Gothic Medium" << 50 << 72 << 20 << false;
}

void TstReading::textLanguagesAndSizes() {
    QFETCH(QString, interface);
    QFETCH(QString, language);
    QFETCH(QString, size);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(int, lineHeight);
    QFETCH(int, shift);
    QFETCH(bool, rtl);
    AppHarness::current().settings().language = interface;
    AppHarness::current().settings().textLanguage = language;
    AppHarness::current().settings().textSize = size;
    ReadingScreen* screen = m_run->enter(4, 1);
    QVERIFY(screen);
    PageText* field = screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"))->field();
    const TextFormat& format = field->baseFormat();
    QCOMPARE(format.family, family);
    QCOMPARE(format.size, qreal(pixels));
    QCOMPARE(format.lineHeight, qreal(lineHeight));
    QCOMPARE(format.shift, qreal(shift));
    QCOMPARE(format.direction, rtl ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(format.locale.name(), rtl ? QStringLiteral("fa_IR") : QStringLiteral("en_US"));
    QCOMPARE(format.indent, 15.0);
    QCOMPARE(format.margin, 2.0);
    QCOMPARE(field->text(),
             QuranPages::pageText(AppHarness::shownData(), language, 4, 1) + QStringLiteral(" \n"));
    // Plain text only: a long press or double tap finds nothing to select.
    QCOMPARE(field->acceptedMouseButtons(), Qt::NoButton);
}

void TstReading::fullArabicScriptLinesReachTheMeasure_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("page");
    // Pause marks over the gaps between words, a long page, and a translation whose verses are
    // paragraphs with short last lines.
    QTest::addRow("ar 2:2") << "ar" << 2 << 2;
    QTest::addRow("ar 2:1") << "ar" << 2 << 1;
    QTest::addRow("ar 61:1") << "ar" << 61 << 1;
    QTest::addRow("fa 4:1") << "fa" << 4 << 1;
    QTest::addRow("fa 2:1") << "fa" << 2 << 1;
}

void TstReading::fullArabicScriptLinesReachTheMeasure() {
    QFETCH(QString, language);
    QFETCH(int, chapter);
    QFETCH(int, page);
    AppHarness::current().settings().textLanguage = language;
    AppHarness::current().settings().textSize = QStringLiteral("l");
    ReadingScreen* screen = m_run->enter(uint32_t(chapter), uint32_t(page));
    QVERIFY(screen);
    PageText* field = screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"))->field();
    QTRY_VERIFY(field->isLaidOut());
    const TextFormat& format = field->baseFormat();
    const int pad = int(2 * format.size);
    const QImage image = paintText(field, pad);
    const qreal start = format.margin + format.indent;
    const qreal end = field->width() - format.margin - format.indent;
    const qreal reach = 0.3 * format.size;
    int full = 0;
    for (int p = 0; p < field->paragraphCount(); ++p) {
        // The basmala stands centred on its own line.
        if (field->isHeading(p))
            continue;
        const QTextLayout* layout = field->paragraph(p);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (layout->text().mid(line.textStart(), line.textLength()).trimmed().isEmpty())
                continue;
            // The letters, clear of the marks of the lines above and below.
            const qreal base = line.y() + line.ascent() - format.shift + pad;
            const auto [left, right] =
                inkSpan(image, int(base - 0.6 * format.size), int(base + 0.1 * format.size));
            const QString where =
                QStringLiteral("line %1: ink from %2 to %3").arg(i).arg(left).arg(right);
            // Every line is flush right (some letters stand off their right edge); full ones are
            // widened to the left edge as well.
            QVERIFY2(right > end - 2 * reach && right < end + reach, qPrintable(where));
            if (i + 1 < layout->lineCount()) {
                QVERIFY2(left < start + reach && left > start - reach, qPrintable(where));
                ++full;
            } else if (line.naturalTextWidth() < 0.5 * line.width()) {
                QVERIFY2(left > start + 0.4 * line.width(), qPrintable(where));
            }
        }
    }
    QVERIFY(full > 5);
    // Still the page's own text, word for word.
    QCOMPARE(field->text(), QuranPages::pageText(AppHarness::shownData(), language, chapter, page) +
                                QStringLiteral(" \n"));
}

void TstReading::longPageIsLaidOutToItsEnd() {
    // A step shows what the board holds at once; the rest of a long page follows by itself,
    // and the text's height then covers its last line.
    AppHarness::current().settings().textLanguage = QStringLiteral("ar");
    AppHarness::current().settings().textSize = QStringLiteral("l");
    ReadingScreen* screen = m_run->enter(2, 1);
    QVERIFY(screen);
    auto* textBlock = screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"));
    PageText* field = textBlock->field();
    const qreal shortHeight = textBlock->size().height();
    AppHarness::current().selection().page = 2;
    screen->child<Reading::Body>(QStringLiteral("bdy"))->update();
    const qreal first = textBlock->size().height();
    QVERIFY(first >= Reading::TextBoard::SIZE.height());
    QTRY_VERIFY(textBlock->size().height() > qMax(first, shortHeight));
    const QTextLayout* last = field->paragraph(field->paragraphCount() - 2);
    const QTextLine line = last->lineAt(last->lineCount() - 1);
    QVERIFY(line.y() + line.height() <= field->textHeight());
    QCOMPARE(textBlock->size().height(),
             Reading::PageTextBlock::TOP + field->textHeight() + Reading::PageTextBlock::BOTTOM);
    QCOMPARE(field->text(),
             QuranPages::pageText(AppHarness::shownData(), QStringLiteral("ar"), 2, 2) +
                 QStringLiteral(" \n"));
}

void TstReading::scrolledTextStaysOffTheFrame_data() {
    QTest::addColumn<QString>("lng");
    QTest::addRow("Arabic") << "ar";
    QTest::addRow("Persian") << "fa";
    QTest::addRow("English") << "en";
}

void TstReading::scrolledTextStaysOffTheFrame() {
    // However far a long page is scrolled, the frame's bands at the board's top and bottom show
    // the frame alone, as they do with no text at all.
    QFETCH(QString, lng);
    AppHarness::current().settings().textLanguage = lng;
    AppHarness::current().settings().textSize = QStringLiteral("l");
    ReadingScreen* screen = m_run->enter(2, 1);
    QVERIFY(screen);
    Stage* stage = m_run->app().stage();
    auto* board = screen->child<Reading::TextBoard>(QStringLiteral("txtBrd"));
    auto* scroller = board->child<ScrollArea>(QStringLiteral("scroller"));
    auto* textBlock = screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"));
    QTRY_VERIFY(scroller->maxOffset() > 200);
    const QRect box = shownRect(board, stage);
    const int band =
        qCeil(Reading::TextBoard::FRAME_BAND * box.height() / Reading::TextBoard::SIZE.height()) -
        1;
    const QRect top(box.left(), box.top(), box.width(), band);
    const QRect bottom(box.left(), box.bottom() - band + 1, box.width(), band);

    // The scene's changes reach the window's pixels on the next event-loop turn and paint.
    const auto settle = [stage] {
        QCoreApplication::processEvents();
        stage->viewport()->repaint();
    };
    textBlock->setVisible(false);
    settle();
    const QImage frame = shownPixels(stage);
    textBlock->setVisible(true);
    const qreal max = scroller->maxOffset();
    for (const qreal share : {0.0, 0.13, 0.29, 0.5, 0.71, 0.88, 1.0}) {
        scroller->scrollTo(share * max);
        settle();
        const QImage shown = shownPixels(stage);
        QVERIFY2(shown.copy(top) == frame.copy(top), qPrintable(QString::number(share)));
        QVERIFY2(shown.copy(bottom) == frame.copy(bottom), qPrintable(QString::number(share)));
    }
}

void TstReading::selectorLabelsKeepClearOfTheDiamonds_data() {
    QTest::addColumn<QString>("lng");
    QTest::addColumn<qreal>("setSize");
    QTest::addRow("English") << "en" << 30.0;
    QTest::addRow("Persian") << "fa" << 35.0;
}

void TstReading::selectorLabelsKeepClearOfTheDiamonds() {
    // Every chapter page's label stands between the cartouche's two gold diamonds with room to
    // spare; a label too long for that is set smaller, and only as much as it needs.
    QFETCH(QString, lng);
    QFETCH(qreal, setSize);
    AppHarness::current().settings().language = lng;
    ReadingScreen* screen = m_run->enter(1, 1);
    QVERIFY(screen);
    auto* label = screen->child<Reading::LabelButton>(QStringLiteral("txtMc"));
    auto* cartouche = screen->child<Node>(QStringLiteral("m105"));
    // The cartouche's art draws its diamonds from 116 to 132 and from 440 to 456 across.
    constexpr qreal LEFT_DIAMOND = 132;
    constexpr qreal RIGHT_DIAMOND = 440;
    constexpr qreal MARGIN = 8;
    int labels = 0;
    int fitted = 0;
    qreal closest = std::numeric_limits<qreal>::max();
    for (int chapter = 1; chapter <= 114; ++chapter) {
        for (int page = 1; page <= QuranPages::chapterPages(AppHarness::shownData(), chapter);
             ++page) {
            AppHarness::current().selection().chapter = uint32_t(chapter);
            AppHarness::current().selection().page = uint32_t(page);
            label->update();
            const QRectF ink = inkOf(label->field(), cartouche);
            const qreal room = qMin(ink.left() - LEFT_DIAMOND, RIGHT_DIAMOND - ink.right());
            closest = qMin(closest, room);
            ++labels;
            QVERIFY2(room >= MARGIN,
                     qPrintable(QStringLiteral("\"%1\" comes within %2 of a diamond")
                                    .arg(label->text())
                                    .arg(room)));
            // The label stands in the cartouche's middle band.
            QVERIFY2(ink.top() > 13 && ink.bottom() < 75, qPrintable(label->text()));
            // A long label has its own smaller size; either is kept unless the label would
            // come too close to a diamond, or its letters reach out of the band above the juz
            // line, and then it is set only as much smaller as it needs.
            const qreal size = label->field()->baseFormat().size;
            const qreal ownSize = label->text().size() > 22 ? setSize - 5 : setSize;
            TextFormat larger = label->field()->baseFormat();
            larger.size = size + 1;
            label->field()->setText(label->text(), larger);
            const bool tooTall = label->field()->ink().height() >
                                 Reading::LabelButton::INK_BOTTOM - Reading::LabelButton::INK_TOP;
            label->update();
            if (chapter == 1 && !tooTall)
                QCOMPARE(size, ownSize);
            if (size != ownSize) {
                ++fitted;
                QVERIFY2(size < ownSize && (room < MARGIN + 8 || tooTall),
                         qPrintable(QStringLiteral("\"%1\" at %2 leaves %3")
                                        .arg(label->text())
                                        .arg(size)
                                        .arg(room)));
            }
        }
    }
    qInfo("%d labels, %d set smaller to fit, the closest %.1f from a diamond", labels, fitted,
          closest);
    QCOMPARE(labels, 662);
}

void TstReading::textKeepsLetterProportions() {
    Stage* stage = m_run->app().stage();
    const QSize before = stage->size();
    QVERIFY(m_run->enter(2, 1));
    // Letters are drawn as wide as they are tall when the text reaches the window through one
    // scale across and down: the surface's.
    const auto drawnInProportion = [stage] {
        auto* screen = qobject_cast<ReadingScreen*>(AppHarness::shownScreen());
        PageText* field =
            screen ? screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"))->field()
                   : nullptr;
        if (!field)
            return false;
        const QTransform t = field->deviceTransform(stage->viewportTransform());
        return qFuzzyCompare(t.m11(), t.m22()) && qFuzzyCompare(t.m22(), stage->scale()) &&
               qFuzzyIsNull(t.m12()) && qFuzzyIsNull(t.m21());
    };
    // The open screen follows every new shape at once; one opened at the new shape too.
    for (const QSize& window :
         {QSize(360, 800), QSize(1200, 700), QSize(800, 800), QSize(1080, 1920), QSize(468, 780)}) {
        stage->resize(window);
        QTRY_COMPARE(stage->viewport()->size(), window);
        QCOMPARE(stage->scale(), qMin(window.width() / 600.0, window.height() / 1000.0));
        QVERIFY2(drawnInProportion(), qPrintable(QStringLiteral("%1 x %2 on the open screen")
                                                     .arg(window.width())
                                                     .arg(window.height())));
        m_run->app().app()->go(ScreenKeys::HOME, true);
        QVERIFY(m_run->waitForHome());
        QVERIFY(m_run->enter(2, 1));
        QVERIFY2(drawnInProportion(), qPrintable(QStringLiteral("%1 x %2 on a new screen")
                                                     .arg(window.width())
                                                     .arg(window.height())));
    }
    stage->resize(before);
}

void TstReading::buttonsWaitForTheEntryAnimation() {
    AppHarness::current().durations().reading = 0.44;
    ReadingScreen* screen = m_run->openFromHome(2, 1);
    QVERIFY(screen);
    QTRY_VERIFY(screen->isVisible());
    QVERIFY(!screen->isLive());
    // A press during the entry brings it to its end at once and does nothing else.
    QSignalSpy acted(m_run->part(QStringLiteral("btnBck"))->QObject::findChild<PressAction*>(),
                     &PressAction::triggered);
    QVERIFY(m_run->tapPart(QStringLiteral("btnBck")));
    QVERIFY(screen->isLive());
    QCOMPARE(AppHarness::current().durations().reading, 0.0);
    QVERIFY(!acted.wait(200));
    QCOMPARE(m_run->app().screen(), screen);
}

QTEST_MAIN(TstReading)
#include "tst_reading.moc"
