/*
 * Drives the reading screen of a running app with simulated presses, drags, key clicks and player
 * signals, then checks the page, text, clipboard, toast and screen history that result. Most tests
 * write settings and durations through AppHarness::current(), and do so before
 * m_run->enter(chapter, page), because the screen is built from them. The selection in that same
 * shared state is where a page step or jump shows up. Actions land some time after the release, so
 * results are polled with QTRY macros, while a plain compare right after an event checks what must
 * hold at once. Where nothing should happen, a fixed wait gives a late action time to show itself.
 */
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
#include "interface/Startup.h"
#include "platform/FileLoader.h"
#include "platform/PageText.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/Recitation.h"
#include "services/Selection.h"
#include "services/Settings.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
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
const QChar VERSE_END(0x06DD);

} // namespace

// Qt Test runs the private slots as tests, calling init and cleanup around every test function,
// and around every row of a data-driven one. A slot ending in _data is not a test but supplies the
// rows for the slot of the same name.
class TstReadingControls : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stepButtonsFollowThePage();
    void stepsNeverLeaveTheChapter();
    void slidingOffAStepButtonStillSteps();
    void hiddenSelectorStillTellsTheLastPage();
    void newPageStartsAtItsTop();
    void scrolledTextStaysInsideTheFrame_data();
    void scrolledTextStaysInsideTheFrame();
    void verseKeypadJumpsToItsPage();
    void languageButtonsSwitchTheText();
    void shareCopiesThePageAndSaysSo_data();
    void shareCopiesThePageAndSaysSo();
    void backReturnsToANewHomeScreen();
    void secondEntryIsInstant();
    void backspaceDoesNothing();
    void remotePlayAndPause_data();
    void remotePlayAndPause();
    void seekBarTakesTapsOnlyWhileOn();

private:
    // Set from init to cleanup and empty in between, so node pointers obtained through it belong
    // to one test or row and must not be kept for the next.
    std::unique_ptr<ReadingRun> m_run;
};

void TstReadingControls::init() {
    m_run = std::make_unique<ReadingRun>();
    // A failed check in init makes Qt Test skip the test body, so the tests can use m_run without
    // checking it themselves.
    QVERIFY(m_run->started());
}

void TstReadingControls::cleanup() {
    // QVERIFY and QCOMPARE return from the test on failure, so the run is torn down here rather
    // than at the end of each test; Qt Test calls cleanup either way.
    m_run.reset();
}

void TstReadingControls::stepButtonsFollowThePage() {
    // The label text compared below is the English one, so the interface language has to be fixed
    // before the screen is entered.
    AppHarness::current().settings().language = QStringLiteral("en");
    ReadingScreen* screen = m_run->enter(2, 1);
    QVERIFY(screen);
    Node* previousButton = m_run->part(QStringLiteral("btnL"));
    Node* nextButton = m_run->part(QStringLiteral("btnR"));
    Node* wait = m_run->part(QStringLiteral("wait"));
    auto* mask = screen->child<Reading::PressLook>(QStringLiteral("btnMsk"));
    QVERIFY(!previousButton->isVisible());
    QVERIFY(nextButton->isVisible());

    AppHarness::press(nextButton);
    // The press mask takes the name of the pressed part as its state and goes back to NONE on
    // release.
    QCOMPARE(mask->state(), QStringLiteral("btnR"));
    // The wait cover is already up while the finger is down, before the page has changed.
    QVERIFY(wait->isVisible());
    AppHarness::release(nextButton);
    QCOMPARE(mask->state(), Reading::PressLook::NONE);
    // The step is delayed: right after the release, with no turn of the event loop, the selection
    // still holds the old page. The polled compare that follows lets the step happen.
    QCOMPARE(AppHarness::current().selection().page, 1u);
    QTRY_COMPARE(AppHarness::current().selection().page, 2u);
    QVERIFY(!wait->isVisible());
    QVERIFY(previousButton->isVisible());
    // Page 2 of chapter 2 holds verses 6 to 16, and the label joins the chapter's name in the
    // interface language with that range.
    QCOMPARE(screen->child<Reading::LabelButton>(QStringLiteral("txtMc"))->text(),
             QStringLiteral("%1 ( 6 to 16 )")
                 .arg(Quran::chapterName(AppHarness::shownData(), 2,
                                         AppHarness::current().settings().language)));

    QVERIFY(m_run->tapPart(QStringLiteral("btnL")));
    QTRY_COMPARE(AppHarness::current().selection().page, 1u);
    // Polled, so the test does not depend on the button being hidden in the same turn in which the
    // page number changes.
    QTRY_VERIFY(!previousButton->isVisible());
}

void TstReadingControls::stepsNeverLeaveTheChapter() {
    // Chapter 8 spans ten pages.
    const uint32_t last =
        static_cast<uint32_t>(QuranPages::chapterPages(AppHarness::shownData(), 8));
    // Pins the data the test relies on: entering at last - 1 means page 9, one step short of the
    // end.
    QCOMPARE(last, 10u);
    ReadingScreen* screen = m_run->enter(8, last - 1);
    QVERIFY(screen);
    Node* nextButton = m_run->part(QStringLiteral("btnR"));
    // Two releases inside the action's delay.
    AppHarness::tap(nextButton);
    // Both taps are made while page 9 is still selected and the next button still shows. If each
    // of them stepped, the page would become 11, past the chapter's last.
    AppHarness::tap(nextButton);
    QTRY_COMPARE(AppHarness::current().selection().page, last);
    // The compare above passes as soon as page 10 is reached, so this wait gives a second, late
    // step the time to show before the page is compared again.
    QTest::qWait(250);
    QCOMPARE(AppHarness::current().selection().page, last);
    QVERIFY(!nextButton->isVisible());
    QVERIFY(m_run->part(QStringLiteral("btnL"))->isVisible());
    // The second tap must not leave the wait cover up, even though it brings no further page.
    QVERIFY(!m_run->part(QStringLiteral("wait"))->isVisible());

    // And back from the last page to the first.
    for (uint32_t page = last; page > 1; --page) {
        // Waiting for the new page before the next tap keeps the taps from falling into one delay.
        // The loop makes nine steps: page 10 expects 9, and the last round, page 2, expects 1.
        QVERIFY(m_run->tapPart(QStringLiteral("btnL")));
        QTRY_COMPARE(AppHarness::current().selection().page, page - 1);
    }
    QVERIFY(!m_run->part(QStringLiteral("btnL"))->isVisible());
    QVERIFY(nextButton->isVisible());
}

void TstReadingControls::slidingOffAStepButtonStillSteps() {
    QVERIFY(m_run->enter(2, 3));
    Node* nextButton = m_run->part(QStringLiteral("btnR"));
    QGraphicsScene* scene = nextButton->scene();
    // The events go to the scene, not to the button, so the position has to be in scene
    // coordinates.
    const QPointF at = nextButton->mapToScene(nextButton->boundingRect().center());
    sendMouse(scene, QEvent::GraphicsSceneMousePress, at);
    // Moves 200 scene units down from the button's centre, clear of the button, and the release
    // happens there too. The step from page 3 to 4 must still come.
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, at + QPointF(0, 200));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, at + QPointF(0, 200));
    QTRY_COMPARE(AppHarness::current().selection().page, 4u);
    QVERIFY(!m_run->part(QStringLiteral("wait"))->isVisible());

    // Switched off under the finger (the player opens): no step, and no wait cover left behind.
    Node* previousButton = m_run->part(QStringLiteral("btnL"));
    // The qualified call reaches QObject's own search, which takes a pointer type, unlike the
    // findChild<Keypad> form used on the screen. The spy is set up before the press so that it
    // sees the whole gesture.
    QSignalSpy acted(previousButton->QObject::findChild<PressAction*>(), &PressAction::triggered);
    AppHarness::press(previousButton);
    QVERIFY(m_run->part(QStringLiteral("wait"))->isVisible());
    // Concealing between press and release is the point of this part: the button loses its
    // selector while it is held down.
    qobject_cast<Reading::PageSelector*>(m_run->part(QStringLiteral("selPge")))->conceal();
    AppHarness::release(previousButton);
    // Not polled: the release itself has to take the cover away, as no page step will follow to do
    // it.
    QVERIFY(!m_run->part(QStringLiteral("wait"))->isVisible());
    // QSignalSpy::wait returns false on timeout, so this passes when no trigger arrives within 250
    // ms. It also runs the event loop, which a delayed action would need in order to fire.
    QVERIFY(!acted.wait(250));
    QCOMPARE(AppHarness::current().selection().page, 4u);
}

void TstReadingControls::hiddenSelectorStillTellsTheLastPage() {
    const uint32_t last =
        static_cast<uint32_t>(QuranPages::chapterPages(AppHarness::shownData(), 2));
    ReadingScreen* screen = m_run->enter(2, last - 1);
    QVERIFY(screen);
    auto* pageSelector = screen->child<Reading::PageSelector>(QStringLiteral("selPge"));
    Node* nextButton = m_run->part(QStringLiteral("btnR"));
    Node* previousButton = m_run->part(QStringLiteral("btnL"));
    // As continuous playback moves on while the player hides the selector.
    pageSelector->conceal();
    // Writing the selection directly goes round the buttons, so Body::update() is called to bring
    // the screen in line with it.
    AppHarness::current().selection().page = last;
    screen->child<Reading::Body>(QStringLiteral("bdy"))->update();
    // While an ancestor is hidden, isVisible() is false for all its children.
    // isVisibleTo(pageSelector) leaves the selector's own state out and tells what each button
    // will show once it is revealed.
    QVERIFY(!nextButton->isVisibleTo(pageSelector));
    QVERIFY(previousButton->isVisibleTo(pageSelector));
    // After the reveal the plain isVisible() must agree with what was worked out while the
    // selector was hidden.
    pageSelector->reveal();
    QVERIFY(!nextButton->isVisible());
    QVERIFY(previousButton->isVisible());
    AppHarness::current().selection().page = 1;
    // The opposite end of the chapter: on page 1 the two buttons have to swap, again while the
    // selector is concealed.
    pageSelector->conceal();
    screen->child<Reading::Body>(QStringLiteral("bdy"))->update();
    pageSelector->reveal();
    QVERIFY(nextButton->isVisible());
    QVERIFY(!previousButton->isVisible());
}

void TstReadingControls::newPageStartsAtItsTop() {
    AppHarness::current().settings().textLanguage = QStringLiteral("fa");
    // The large text size makes the page taller than its frame; without room to scroll, the drag
    // below would prove nothing.
    AppHarness::current().settings().textSize = QStringLiteral("l");
    ReadingScreen* screen = m_run->enter(2, 2);
    QVERIFY(screen);
    auto* scroller = screen->child<ScrollArea>(QStringLiteral("scroller"));
    QVERIFY(scroller->maxOffset() > 100);
    // A drag up the board scrolls the page.
    const QPointF from = scroller->mapToScene(QPointF(280, 600));
    QGraphicsScene* scene = scroller->scene();
    sendMouse(scene, QEvent::GraphicsSceneMousePress, from);
    // Ten moves of 40 units make a drag of 400 in steps, as a finger would send them, instead of
    // one jump.
    for (int i = 1; i <= 10; ++i)
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, from - QPointF(0, 40 * i));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, from - QPointF(0, 400));
    QTRY_VERIFY(scroller->scrollOffset() > 100);
    QVERIFY(m_run->tapPart(QStringLiteral("btnR")));
    QTRY_COMPARE(AppHarness::current().selection().page, 3u);
    QCOMPARE(scroller->scrollOffset(), 0.0);
    // The drag may leave the text in motion. The offset is checked again after 300 ms, so that
    // leftover movement cannot carry the new page away from its top unnoticed.
    QTest::qWait(300);
    QCOMPARE(scroller->scrollOffset(), 0.0);
}

void TstReadingControls::scrolledTextStaysInsideTheFrame_data() {
    QTest::addColumn<QString>("language");
    QTest::addRow("ar") << "ar";
    QTest::addRow("fa") << "fa";
    QTest::addRow("en") << "en";
}

// The page's frame (its gold lines and corner pieces) is drawn over the text: text scrolled to
// any offset passes under it and never paints across it.
void TstReadingControls::scrolledTextStaysInsideTheFrame() {
    QFETCH(QString, language);
    AppHarness::current().settings().textLanguage = language;
    AppHarness::current().settings().textSize = QStringLiteral("l");
    ReadingScreen* screen = m_run->enter(2, 2);
    QVERIFY(screen);
    auto* scroller = screen->child<ScrollArea>(QStringLiteral("scroller"));
    const qreal end = scroller->maxOffset();
    QVERIFY(end > 100);
    Node* page = m_run->part(QStringLiteral("g101"));
    auto* board = screen->child<Reading::TextBoard>(QStringLiteral("txtBrd"));
    QVERIFY(page && board);
    QGraphicsScene* scene = scroller->scene();

    // The page artwork's rim, above and below the text: its outer gold line to just inside the
    // innermost line, the corner pieces included.
    const QList<QRectF> rims = {page->mapRectToScene(QRectF(0, 0, 576, 40)),
                                page->mapRectToScene(QRectF(0, 750, 576, 40))};
    // Renders both rims of the scene, top first, at twice their scene size, so that a thin overlap
    // still covers pixels of its own. The result's order matches the index rim used in the
    // comparison.
    auto paintRims = [&] {
        QList<QImage> images;
        for (const QRectF& rim : rims) {
            QImage image((rim.size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds uninitialised memory; without the fill, equal scenes could give
            // different pixels.
            image.fill(Qt::white);
            QPainter painter(&image);
            scene->render(&painter, QRectF(QPointF(), image.size()), rim);
            images.append(image);
        }
        return images;
    };
    // Where the frame's lines are drawn: the pixels that differ from the paper inside them,
    // found with the text away.
    board->setVisible(false);
    const QList<QImage> frame = paintRims();
    board->setVisible(true);

    // A drag up the board, as a user scrolls; then every offset of the page in small steps.
    const QPointF from = scroller->mapToScene(QPointF(280, 600));
    sendMouse(scene, QEvent::GraphicsSceneMousePress, from);
    for (int i = 1; i <= 10; ++i)
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, from - QPointF(0, 30 * i));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, from - QPointF(0, 300));
    QTRY_VERIFY(scroller->scrollOffset() > 100);
    // Text still moving by itself could shift between scrollTo and the rendering, so the scan
    // starts after it has come to rest.
    QTRY_VERIFY(!scroller->isMoving());

    // The artwork's rows 0 to 13 and 776 to 790 hold its lines and the corner pieces' edges
    // (the images are of the scene, which the stage may scale).
    auto lineRows = [](int rim, int y, int height) {
        // Turns an image row into an artwork row; each rim is 40 units high and the lower one
        // starts at 750. With an image 80 rows high, row 25 of the top rim is 12.5 and counts, row
        // 26 is 13 and does not; in the bottom rim row 54 is 777 and is the first to count.
        const qreal row = (rim == 0 ? 0 : 750) + y * 40.0 / height;
        return row < 13 || row >= 777;
    };
    // Failures are gathered over the whole scroll range instead of stopping at the first, so the
    // message shows at which offsets the text crosses.
    QStringList crossed;
    for (qreal offset = 0; offset <= end; offset += 3) {
        scroller->scrollTo(offset);
        const QList<QImage> shown = paintRims();
        for (int rim = 0; rim < rims.size(); ++rim) {
            int differing = 0;
            for (int y = 0; y < shown[rim].height(); ++y) {
                // Rows further in are skipped because text may rightly show there; the comparison
                // covers the rows of the frame's lines.
                if (!lineRows(rim, y, shown[rim].height()))
                    continue;
                // Each comparison adds 0 or 1, so the sum is the number of pixels that no longer
                // match the frame painted without text. There is no tolerance: one pixel is enough
                // to report the offset.
                for (int x = 0; x < shown[rim].width(); ++x)
                    differing += shown[rim].pixel(x, y) != frame[rim].pixel(x, y);
            }
            if (differing > 0)
                crossed.append(QStringLiteral("%1 at %2: %3 px")
                                   .arg(rim == 0 ? QStringLiteral("top") : QStringLiteral("bottom"))
                                   .arg(offset)
                                   .arg(differing));
        }
    }
    // At most eight offsets go into the message, which keeps a failure at many offsets readable.
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed.mid(0, 8).join(QStringLiteral("; "))));
}

void TstReadingControls::verseKeypadJumpsToItsPage() {
    AppHarness::current().durations().keypad = 0;
    AppHarness::current().settings().language = QStringLiteral("en");
    ReadingScreen* screen = m_run->enter(2, 1);
    QVERIFY(screen);
    auto* mask = screen->child<Reading::PressLook>(QStringLiteral("btnMsk"));
    Node* label = m_run->part(QStringLiteral("txtMc"));
    AppHarness::press(label);
    QCOMPARE(mask->state(), QStringLiteral("txtMc"));
    // Unlike the step buttons, the label raises no wait cover when pressed.
    QVERIFY(!m_run->part(QStringLiteral("wait"))->isVisible());
    AppHarness::release(label);
    QTRY_VERIFY(screen->findChild<Keypad>(QStringLiteral("numKbd")));
    auto* keypad = screen->findChild<Keypad>(QStringLiteral("numKbd"));
    // The keypad's upper limit is the number of verses in chapter 2, and the title repeats it.
    QCOMPARE(keypad->maxVal(), 286);
    QCOMPARE(keypad->title(),
             QStringLiteral("Select Ver. of %1 (1 to 286)")
                 .arg(Quran::chapterName(AppHarness::shownData(), 2,
                                         AppHarness::current().settings().language)));
    QTRY_VERIFY(keypad->isOpen());
    // Keys 2 and 5 followed by OK enter verse 25; the pause after each tap lets its action finish
    // before the next.
    for (const char* key : {"btn2", "btn5", "btnOk"}) {
        Node* k = keypad->child<Node>(QLatin1String(key));
        AppHarness::tap(k);
        QTest::qWait(150);
    }
    QTRY_COMPARE(AppHarness::current().selection().page,
                 uint32_t(QuranPages::verseChapterPage(AppHarness::shownData(), 2, 25)));
    // Guards the compare above: verse 25 lies beyond page 1, which ends at verse 5, so an
    // unchanged page cannot pass.
    QVERIFY(AppHarness::current().selection().page > 1);
    QCOMPARE(screen->child<Reading::LabelButton>(QStringLiteral("txtMc"))->text(),
             Reading::LabelButton::label(AppHarness::shownData(), 2,
                                         int(AppHarness::current().selection().page),
                                         AppHarness::current().settings().language));
    QVERIFY(m_run->part(QStringLiteral("btnL"))->isVisible());

    // Closed empty: nothing changes.
    const uint32_t page = AppHarness::current().selection().page;
    QVERIFY(m_run->tapPart(QStringLiteral("txtMc")));
    QTRY_VERIFY(screen->findChild<Keypad>(QStringLiteral("numKbd")));
    // Looked up again instead of using the earlier pointer, since OK takes a keypad out of the
    // screen, as the check after the next tap shows.
    keypad = screen->findChild<Keypad>(QStringLiteral("numKbd"));
    QTRY_VERIFY(keypad->isOpen());
    AppHarness::tap(keypad->child<Node>(QStringLiteral("btnOk")));
    QTRY_VERIFY(!screen->findChild<Keypad>(QStringLiteral("numKbd")));
    // A jump would arrive with a delay, so the page is compared after a pause.
    QTest::qWait(150);
    QCOMPARE(AppHarness::current().selection().page, page);
}

void TstReadingControls::languageButtonsSwitchTheText() {
    AppHarness::current().settings().language = QStringLiteral("fa");
    AppHarness::current().settings().textLanguage = QStringLiteral("ar");
    AppHarness::current().settings().textSize = QStringLiteral("m");
    ReadingScreen* screen = m_run->enter(2, 1);
    QVERIFY(screen);
    auto* textBlock = screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"));
    auto* ln1 = screen->child<Reading::LanguageButton>(QStringLiteral("btnLn1"));
    auto* ln2 = screen->child<Reading::LanguageButton>(QStringLiteral("btnLn2"));
    auto* ln3 = screen->child<Reading::LanguageButton>(QStringLiteral("btnLn3"));
    Node* aud = m_run->part(QStringLiteral("btnAud"));
    // The first two buttons offer the languages the text is not in: with Arabic shown they read fa
    // and en, with English fa and ar, with Persian ar and en.
    QCOMPARE(ln1->state(), QStringLiteral("fa"));
    QCOMPARE(ln2->state(), QStringLiteral("en"));
    QVERIFY(!ln3->isVisible());

    QVERIFY(m_run->tapPart(QStringLiteral("btnLn2")));
    QTRY_COMPARE(AppHarness::current().settings().textLanguage, QStringLiteral("en"));
    // The block shows the page's text followed by a space and a line break, so the expected string
    // needs the same ending.
    QCOMPARE(textBlock->text(),
             QuranPages::pageTextEnglish(AppHarness::shownData(), 2, 1) + QStringLiteral(" \n"));
    QCOMPARE(textBlock->field()->baseFormat().direction, Qt::LeftToRight);
    // The size depends on the text language as well as on the setting: at the same "m", English
    // gets 40 and Arabic 50.
    QCOMPARE(textBlock->field()->baseFormat().size, 40.0);
    QCOMPARE(textBlock->field()->baseFormat().family, QStringLiteral("Franklin Gothic Medium"));
    QCOMPARE(ln1->state(), QStringLiteral("fa"));
    QCOMPARE(ln2->state(), QStringLiteral("ar"));
    // No English recordings; the audio button's tile goes with it.
    QVERIFY(!aud->isVisible());
    // Opacity is polled, unlike the button's visibility, so the tile may take time to fade.
    QTRY_COMPARE(m_run->part(QStringLiteral("g122"))->opacity(), 0.0);

    QVERIFY(m_run->tapPart(QStringLiteral("btnLn2")));
    QTRY_COMPARE(AppHarness::current().settings().textLanguage, QStringLiteral("ar"));
    QCOMPARE(textBlock->field()->baseFormat().direction, Qt::RightToLeft);
    QCOMPARE(textBlock->field()->baseFormat().size, 50.0);
    QCOMPARE(textBlock->field()->baseFormat().family, QStringLiteral("Naskh"));
    // The comparison is by code unit without normalisation, so the order of the marks in BASMALA
    // has to match the data exactly.
    QVERIFY(textBlock->text().startsWith(BASMALA));
    QVERIFY(aud->isVisible());
    QTRY_COMPARE(m_run->part(QStringLiteral("g122"))->opacity(), 1.0);

    QVERIFY(m_run->tapPart(QStringLiteral("btnLn1")));
    QTRY_COMPARE(AppHarness::current().settings().textLanguage, QStringLiteral("fa"));
    QCOMPARE(ln1->state(), QStringLiteral("ar"));
    QCOMPARE(ln2->state(), QStringLiteral("en"));
    QCOMPARE(ln3->state(), QStringLiteral("ar"));
}

// The rows vary the interface language, which decides the toast's wording; the copied text is the
// same for both.
void TstReadingControls::shareCopiesThePageAndSaysSo_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("toast");
    QTest::addRow("fa") << "fa"
                        << "در کلیپبورد ذخیره شد";
    QTest::addRow("en") << "en"
                        << "Copied to Clipboard";
}

void TstReadingControls::shareCopiesThePageAndSaysSo() {
    QFETCH(QString, interface);
    QFETCH(QString, toast);
    AppHarness::current().settings().language = interface;
    AppHarness::current().settings().textLanguage = QStringLiteral("ar");
    // Since both rows copy the same text, a clipboard left over from the first would let the
    // second pass without copying. The old content rules that out.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    ReadingScreen* screen = m_run->enter(2, 2);
    QVERIFY(screen);
    QVERIFY(m_run->tapPart(QStringLiteral("btnShr")));
    // The copy starts with the chapter number and the verse range, then a carriage return and two
    // line feeds, then the page's text with the same ending as on the screen.
    const QString expected = QStringLiteral("2 (6-16)\r\n\n") +
                             QuranPages::pageTextArabic(AppHarness::shownData(), 2, 2) +
                             QStringLiteral(" \n");
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected);
    // Comparing the whole format list ensures that no rich text is put beside the plain text.
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(),
             QStringList{QStringLiteral("text/plain")});
    auto* shown = screen->findChild<Toast>(QStringLiteral("toast"));
    QVERIFY(shown);
    QCOMPARE(shown->parentItem(), screen);
    // The toast's state is the interface language, and the field of that name holds the message in
    // it.
    QCOMPARE(shown->state(), interface);
    QCOMPARE(shown->field(interface)->text(), toast);
}

void TstReadingControls::backReturnsToANewHomeScreen() {
    QVERIFY(m_run->enter(2, 1));
    QCOMPARE(AppHarness::current().app()->history().list(),
             (QStringList{QStringLiteral("hme"), QStringLiteral("shw")}));
    QVERIFY(m_run->tapPart(QStringLiteral("btnR")));
    QTRY_COMPARE(AppHarness::current().selection().page, 2u);
    // Kept as an address to compare with after going back; it is not followed once the screen has
    // been left.
    Screen* reading = m_run->app().screen();
    QVERIFY(m_run->tapPart(QStringLiteral("btnBck")));
    QVERIFY(m_run->app().waitForScreen(ScreenKeys::HOME));
    QVERIFY(m_run->app().screen() != reading);
    // Going back shortens the history to the home entry, where opening home as a new step would
    // have added to it.
    QCOMPARE(AppHarness::current().app()->history().list(), QStringList{QStringLiteral("hme")});
    // The selection outlives the screen: chapter 2 and the page reached by the step, not the one
    // entered with, are still chosen.
    QCOMPARE(AppHarness::current().selection().chapter, 2u);
    QCOMPARE(AppHarness::current().selection().page, 2u);
}

void TstReadingControls::secondEntryIsInstant() {
    // A duration above zero gives the second entry an animation to skip; with zero, being instant
    // would prove nothing.
    AppHarness::current().durations().reading = 0.44;
    QVERIFY(m_run->enter(2, 1));
    QVERIFY(m_run->tapPart(QStringLiteral("btnBck")));
    QVERIFY(m_run->waitForHome());
    // Copying a QStringList shares its buffer. Holding the copy also keeps that buffer alive, so a
    // reloaded list could not turn up at the same address.
    const QStringList arabic = AppHarness::shownData().qrnTxtAr;
    ReadingScreen* screen = m_run->openFromHome(2, 3);
    QVERIFY(screen);
    // Nothing to load and no animation: live before the loop turns.
    QVERIFY(screen->isLive());
    QVERIFY(screen->findChildren<FileLoader*>().isEmpty());
    // Equal buffer addresses show that the second entry used the list already loaded, not a new
    // one with equal content.
    QVERIFY(AppHarness::shownData().qrnTxtAr.constData() == arabic.constData());
    QCOMPARE(m_run->part(QStringLiteral("g101"))->opacity(), 1.0);
    QCOMPARE(m_run->part(QStringLiteral("ftr"))->opacity(), 1.0);
}

void TstReadingControls::backspaceDoesNothing() {
    ReadingScreen* screen = m_run->enter(2, 1);
    QVERIFY(screen);
    QTest::keyClick(m_run->app().stage()->windowHandle(), Qt::Key_Backspace);
    // The system's back key is a separate key code from Backspace, so both are tried before
    // checking that the screen and history are unchanged.
    QTest::keyClick(m_run->app().stage()->windowHandle(), Qt::Key_Back);
    QTest::qWait(150);
    QCOMPARE(m_run->app().screen(), screen);
    QVERIFY(screen->isLive());
    QCOMPARE(AppHarness::current().app()->history().list(),
             (QStringList{QStringLiteral("hme"), QStringLiteral("shw")}));
}

// The last event decides the outcome: ending on pause gives opacity 0.5 and the state ply, ending
// on play gives 1.0 and pus. The row without events shows that entry starts out like play.
void TstReadingControls::remotePlayAndPause_data() {
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<qreal>("opacity");
    QTest::addColumn<QString>("button");
    QTest::addRow("pause") << QStringList{"pause"} << 0.5 << "ply";
    QTest::addRow("pause, play") << QStringList{"pause", "play"} << 1.0 << "pus";
    QTest::addRow("pause, pause") << QStringList{"pause", "pause"} << 0.5 << "ply";
    QTest::addRow("play, pause") << QStringList{"play", "pause"} << 0.5 << "ply";
    QTest::addRow("play") << QStringList{"play"} << 1.0 << "pus";
    QTest::addRow("none") << QStringList{} << 1.0 << "pus";
}

void TstReadingControls::remotePlayAndPause() {
    QFETCH(QStringList, events);
    QFETCH(qreal, opacity);
    QFETCH(QString, button);
    ReadingScreen* screen = m_run->enter(2, 1);
    QVERIFY(screen);
    auto* sld = screen->child<Reading::SeekFill>(QStringLiteral("sld"));
    auto* ply = screen->child<Reading::PlayButton>(QStringLiteral("btnPly"));
    // As the desktop's controls tell it.
    Recitation& player = *m_run->app().player();
    // Emits the player's signals directly, so the screen's reaction is tested without sound or a
    // desktop control behind it.
    const auto tell = [&player](const QString& event) {
        if (event == QLatin1String("pause"))
            emit player.pausedElsewhere();
        else
            emit player.resumedElsewhere();
    };
    for (const QString& event : events)
        tell(event);
    // Read straight after the signals without polling, so the screen has to react within the emit
    // itself.
    QCOMPARE(sld->opacity(), opacity);
    QCOMPARE(ply->state(), button);

    // A removed screen no longer listens.
    m_run->app().app()->go(ScreenKeys::HOME, true);
    // Sends the event opposite to the final state. At opacity 1.0 that is pause, which would
    // change the values to 0.5 and ply if the left screen still listened.
    tell(opacity == 1.0 ? QStringLiteral("pause") : QStringLiteral("play"));
    QCOMPARE(sld->opacity(), opacity);
    QCOMPARE(ply->state(), button);
}

void TstReadingControls::seekBarTakesTapsOnlyWhileOn() {
    ReadingScreen* screen = m_run->enter(2, 1);
    QVERIFY(screen);
    // The seek bar belongs to the player, which the audio button opens; the test waits for it to
    // show before tapping.
    QVERIFY(m_run->tapPart(QStringLiteral("btnAud")));
    Node* bar = m_run->part(QStringLiteral("bar"));
    auto* sld = screen->child<Reading::SeekFill>(QStringLiteral("sld"));
    QTRY_VERIFY(bar->isVisible());
    bar->deactivate();
    const QPointF at = bar->mapToScene(QPointF(bar->size().width() * 0.4, 18));
    sendMouse(bar->scene(), QEvent::GraphicsSceneMousePress, at);
    sendMouse(bar->scene(), QEvent::GraphicsSceneMouseRelease, at);
    // The bar is visible but deactivated, so the tap must leave the target at the start.
    QCOMPARE(sld->target(), 0.0);
    bar->activate();
    sendMouse(bar->scene(), QEvent::GraphicsSceneMousePress, at);
    sendMouse(bar->scene(), QEvent::GraphicsSceneMouseRelease, at);
    // The target is the tapped distance from the bar's left edge, rounded down to a whole unit: on
    // a bar 503 wide, 40 percent is 201.2 and the target 201.
    QCOMPARE(sld->target(), std::floor(bar->size().width() * 0.4));
    const QPointF left = bar->mapToScene(QPointF(0, 18));
    sendMouse(bar->scene(), QEvent::GraphicsSceneMousePress, left);
    sendMouse(bar->scene(), QEvent::GraphicsSceneMouseRelease, left);
    // A tap on the very edge is valid and gives exactly 0, which is also the starting value for
    // the range checks below.
    QCOMPARE(sld->target(), 0.0);
    // Out of range, as while the duration is unknown: the fill stays.
    sld->setPosition(std::numeric_limits<double>::quiet_NaN());
    // One past each end of the range: neither WID + 1 nor -1 may move the target from 0.
    sld->setPosition(sld->WID + 1);
    sld->setPosition(-1);
    QCOMPARE(sld->target(), 0.0);
}

// Supplies main() with the application object that the scene and clipboard need. The moc output is
// included after it because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TstReadingControls)
#include "tst_reading_controls.moc"
