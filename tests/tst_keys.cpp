// The keyboard on every screen and panel, with keys delivered as the platform delivers them:
// to the window, through the application and its filters.
#include "AppHarness.h"
#include "AudioFixture.h"
#include "HomeDriver.h"
#include "PanelSupport.h"
#include "ReadingRun.h"
#include "TestSupport.h"

#include "interface/about/AboutPanel.h"
#include "interface/home/ChapterList.h"
#include "interface/home/HomeScreen.h"
#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadKey.h"
#include "interface/news/NewsPanel.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/SeekBar.h"
#include "interface/reading/ShareButton.h"
#include "interface/settings/SettingsPanel.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shared/Toast.h"
#include "interface/shell/FocusRing.h"
#include "interface/shell/Keys.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timeline.h"
#include "services/Bookmarks.h"
#include "services/DataSet.h"
#include "services/Platform.h"
#include "services/PlatformNames.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <algorithm>
#include <QAccessible>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {
// The native window behind the application's widget window. windowHandle() is null until the
// widget has one, which is why key() checks it before sending.
QWindow* window() {
    return appWindow()->windowHandle();
}

// One key as the platform gives it: to the window, which hands it on to the widget in focus.
void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A failed QVERIFY in a helper leaves only the helper: the test is marked as failed, but the
    // calling slot runs on to its own checks.
    QVERIFY(window());
    QTest::keyClick(window(), code, modifiers);
}

// Sends a character with no key code, so only the event's text can tell the receiver what was
// typed. That is how the Persian zero in keypadKeys arrives, which has no Qt::Key of its own.
void typed(const QString& text) {
    QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, text, Qt::NoModifier);
}

// Tab until the focus is on `control`, at most `limit` times; the names the focus passed.
QString tabTo(Node* control, int limit = 40) {
    QString seen;
    // The focus is compared before each Tab, so a control that already has it costs no key and
    // gives an empty string. When the limit runs out the focus is simply elsewhere: callers must
    // compare keyFocus() themselves and use the returned names as the failure message.
    for (int i = 0; i < limit && AppHarness::current().app()->keyFocus() != control; ++i) {
        key(Qt::Key_Tab);
        Node* at = AppHarness::current().app()->keyFocus();
        // A dash marks a step on which nothing had the focus, so the trail keeps one entry for
        // each Tab.
        seen += (at ? at->objectName() : QStringLiteral("-")) + QLatin1Char(' ');
    }
    return seen;
}

// Waits for a short while on the actions of `controls`; true when none of them ran.
bool noneActs(const QList<Node*>& controls) {
    // The spies hang on the actions from here on, so what counts is an action that triggers during
    // the wait: call this right after the key, and check the resulting state as well. A control
    // without a PressAction gets no spy and counts as not having acted. The shared pointers are
    // there because a QSignalSpy can not be copied into a list.
    QList<QSharedPointer<QSignalSpy>> spies;
    for (Node* c : controls) {
        if (PressAction* action = PressAction::of(c))
            spies << QSharedPointer<QSignalSpy>::create(action, &PressAction::triggered);
    }
    // Presses act with a delay, so the event loop has to run for a while before silence means
    // anything. Comparing an unchanged value straight after the key would pass even with a page
    // turn still pending.
    QTest::qWait(250);
    for (const auto& spy : spies) {
        if (!spy->isEmpty())
            return false;
    }
    return true;
}

// The verse range as the selector's label writes it: a page running from verse 6 to verse 16 gives
// "6 to 16", or the same with the Persian word. It reads the interface language at the moment of
// the call, so set the language first.
QString verses(int chapter, int page) {
    return QStringLiteral("%1 %2 %3")
        .arg(QuranPages::pageFirstVerse(AppHarness::shownData(), chapter, page))
        .arg(AppHarness::current().settings().language == QLatin1String("fa")
                 ? QStringLiteral("تا")
                 : QStringLiteral("to"))
        .arg(QuranPages::pageLastVerse(AppHarness::shownData(), chapter, page));
}

// The selected row's box in the scroll area's coordinates, after the marker has come to rest.
QRectF selectedRow(Home::ChapterList* list) {
    auto* scroller = HomeDriver::home()->child<ScrollArea>(QStringLiteral("scroller"));
    // Chapters count from 1 and rows from 0: chapter 3 lies at 2 * itemHeight in the list. The box
    // is worked out from the selection, not from the marker, and mapRectFromItem then brings in
    // how far the list is scrolled at the moment.
    const int row = int(AppHarness::current().selection().chapter);
    const QRectF inList(0, (row - 1) * Home::ChapterList::itemHeight, 544,
                        Home::ChapterList::itemHeight);
    return scroller->mapRectFromItem(list->list(), inList);
}

// The controls a finger could press now in `layer`, found from the presses they take.
void pressablesIn(const QGraphicsItem* item, QList<Node*>& out) {
    // Walks the item tree depth first. A hidden or fully transparent item drops out with all that
    // is under it, and so does a panel lying on the layer, whose controls belong to a layer of
    // their own. The starting item is not tested, so a panel can itself be passed as the layer.
    for (QGraphicsItem* child : item->childItems()) {
        if (!child->isVisible() || child->opacity() <= 0)
            continue;
        auto* node = qobject_cast<Node*>(child->toGraphicsObject());
        if (qobject_cast<Panel*>(node))
            continue;
        // Keypad keys are asked through their own isOn(), ahead of the PressAction branch, so a
        // key that is off is left out and not looked up a second time.
        if (auto* key = qobject_cast<KeypadKey*>(node)) {
            if (key->isOn())
                out << node;
        } else if (PressAction* action = node ? PressAction::of(node) : nullptr) {
            if (action->takesPresses())
                out << node;
        }
        // Goes on below an item even when it was just listed, and also below items that are no
        // Node at all, so a control nested in a plain group or in another control is found too.
        pressablesIn(child, out);
    }
}
QList<Node*> pressables(Node* layer) {
    QList<Node*> out;
    pressablesIn(layer, out);
    return out;
}

// Opens the screen or panel `layer` and waits until it takes presses.
Node* openLayer(ReadingRun& run, const QString& layer) {
    // Has to be called while the home screen is showing: the panels are opened by its buttons and
    // looked up under it afterwards. The result is null when the layer did not open or did not
    // come alive, so callers verify it before use.
    Screen* home = run.app().screen();
    if (layer == QLatin1String("hme"))
        return home;
    if (layer == QLatin1String("shw"))
        return run.enter(2, 3);
    if (layer == QLatin1String("numKbd"))
        HomeDriver::tapAndSettle(QStringLiteral("btnPge"));
    else if (layer == QLatin1String("appStn"))
        HomeDriver::tapAndSettle(QStringLiteral("btnStn"));
    else if (layer == QLatin1String("abt"))
        HomeDriver::tapAndSettle(QStringLiteral("btnAbt"));
    else if (layer == QLatin1String("srch"))
        HomeDriver::tapAndSettle(QStringLiteral("btnSrc"));
    else if (layer == QLatin1String("bkms")) {
        // Two pages kept, so the list has rows.
        run.app().services().bookmarks().toggle(2, 1, 5);
        run.app().services().bookmarks().toggle(3, 1, 9);
        HomeDriver::tapAndSettle(QStringLiteral("btnBkl"));
    } else {
        // Whatever name is left over lands here, which for the callers is appNws. This panel is
        // opened directly and not by tapping a button, and the feed is filled before the panel is
        // built on it.
        NewsFeed& news = run.app().services().news();
        news.stage(QStringList{QString(), "0", "0", "\n1-1-2099\n", "خبر", "News"}, false);
        (new NewsPanel(home, news))->open();
    }
    // The layer's name doubles as the object name of the panel, so one string both picks the way
    // to open it and finds it once it exists.
    Node* panel = nullptr;
    if (!QTest::qWaitFor([&] { return (panel = home->findChild<Node>(layer)) != nullptr; }))
        return nullptr;
    panels::finishEntry(panel);
    // A panel counts as live when its OK button would act. On the keypad that button is a
    // KeypadKey and answers by isOn(); elsewhere its PressAction must be active. Without this wait
    // the first key of a test could fall into the panel's entry.
    const bool live = QTest::qWaitFor([&] {
        auto* ok = panel->findChild<Node>(QStringLiteral("btnOk"));
        if (auto* key = qobject_cast<KeypadKey*>(ok))
            return key->isOn();
        return ok && PressAction::of(ok) && PressAction::of(ok)->isActive();
    });
    return live ? panel : nullptr;
}
} // namespace

// Each test makes its own application as a local object, which ends with the test, and
// AppHarness::current() reaches into it. Most come as a pair, with a _data slot giving the rows.
// Two kinds of check recur: a retrying one where a key should change something, and noneActs()
// followed by a comparison where it should not.
class TstKeys : public QObject {
    Q_OBJECT
private slots:
    void ringLeavesNoTraceWhenItsControlsParentMoves() {
        // A panel slides with the focused control on it: the ring goes with the control, and
        // the pixels where it was drawn are painted afresh (the window's own pixels, as the
        // screen shows them).
        QGraphicsScene scene(0, 0, 400, 400);
        // A plain white ground has full red, so the colour test in inkAt can only succeed on the
        // ring's own ink.
        scene.setBackgroundBrush(Qt::white);
        auto* ring = new FocusRing();
        scene.addItem(ring);
        auto* panel = new Node(QStringLiteral("panel"));
        panel->setSize({120, 120});
        panel->setPos(100, 100);
        scene.addItem(panel);
        auto* control = new Node(QStringLiteral("btn"), panel);
        control->setSize({60, 40});
        QGraphicsView view(&scene);
        // Without frame and scroll bars the 400 by 400 view shows the scene of the same size one
        // to one, so a mapped scene point falls on the pixel that is read.
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(400, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        ring->follow(control);
        // Ink of the ring's upper side, above the middle of the control.
        const auto inkAt = [&](QPointF scenePoint) {
            // Gives the pending repaint time to reach the window. The picture is then grabbed from
            // the screen and not rendered from the scene, since a fresh rendering would not show
            // pixels left behind by a missing repaint.
            QTest::qWait(50);
            const QImage shown = view.screen()->grabWindow(view.winId()).toImage();
            const QColor c = shown.pixelColor(view.mapFromScene(scenePoint));
            // Strong blue with little red is taken for the ring. White fails on its red of 255, so
            // both the ground and an empty spot read as no ink.
            return c.blue() > 120 && c.red() < 90;
        };
        // The control is 60 wide, so x = 30 is its middle, and -MARGIN lies just above its top
        // edge. With the panel at (100, 100) that is scene point (130, 100 - MARGIN). It is kept
        // in scene coordinates, so it stays put when the panel moves.
        const QPointF above = control->mapToScene(QPointF(30, -FocusRing::MARGIN));
        QVERIFY(inkAt(above));
        // Only the parent moves; the control's own position stays (0, 0). A ring that watched
        // nothing but the control would stay behind. The panel now starts at y = 200, so it does
        // not cover the old spot, and ink found there could only be a leftover.
        panel->setY(panel->y() + 100);
        QVERIFY2(!inkAt(above), "the ring left a trace where it was");
        QVERIFY(inkAt(control->mapToScene(QPointF(30, -FocusRing::MARGIN))));
    }

    void homeKeys_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toChapter");
        QTest::addColumn<int>("toPage");
        // Chapter 2 has many chapter pages, chapter 1 one.
        QTest::addRow("fa down") << "fa" << 2 << 3 << int(Qt::Key_Down) << 3 << 1;
        // A change of chapter starts at page 1 in both directions: up from chapter 3, page 2 gives
        // chapter 2, page 1, not the last page of chapter 2.
        QTest::addRow("en up") << "en" << 3 << 2 << int(Qt::Key_Up) << 2 << 1;
        // Rows whose target equals their start are the ends of the range. homeKeys reads from that
        // equality that nothing may act; there is no column for it.
        QTest::addRow("down at the last chapter")
            << "en" << 114 << 1 << int(Qt::Key_Down) << 114 << 1;
        QTest::addRow("up at the first chapter") << "fa" << 1 << 1 << int(Qt::Key_Up) << 1 << 1;
        QTest::addRow("fa left is next") << "fa" << 2 << 1 << int(Qt::Key_Left) << 2 << 2;
        QTest::addRow("fa right is previous") << "fa" << 2 << 2 << int(Qt::Key_Right) << 2 << 1;
        QTest::addRow("en right is next") << "en" << 2 << 1 << int(Qt::Key_Right) << 2 << 2;
        QTest::addRow("en left is previous") << "en" << 2 << 2 << int(Qt::Key_Left) << 2 << 1;
        QTest::addRow("fa page down") << "fa" << 2 << 4 << int(Qt::Key_PageDown) << 2 << 5;
        QTest::addRow("en page up") << "en" << 2 << 4 << int(Qt::Key_PageUp) << 2 << 3;
        QTest::addRow("previous on the first page")
            << "en" << 2 << 1 << int(Qt::Key_PageUp) << 2 << 1;
        // -1: the chapter's last page.
        QTest::addRow("next on the last page") << "fa" << 2 << -1 << int(Qt::Key_Left) << 2 << -1;
        QTest::addRow("a chapter of one page") << "en" << 1 << 1 << int(Qt::Key_Right) << 1 << 1;
    }
    void homeKeys() {
        QFETCH(QString, lng);
        QFETCH(int, chapter);
        QFETCH(int, page);
        // This local hides the helper of the same name, so the key is sent with ::key below. The
        // other tests with a key column do the same.
        QFETCH(int, key);
        QFETCH(int, toChapter);
        QFETCH(int, toPage);
        ReadingRun run;
        QVERIFY(run.started());
        // The stored settings are read at the start; the language is chosen after it.
        AppHarness::current().settings().language = lng;
        // The page count comes from the loaded data, so -1 can be resolved only now that the
        // application runs. In the row that uses it both pages become the same number, which makes
        // it a row where nothing moves.
        if (page < 0)
            page = QuranPages::chapterPages(AppHarness::shownData(), chapter);
        if (toPage < 0)
            toPage = QuranPages::chapterPages(AppHarness::shownData(), toChapter);
        AppHarness::current().selection().chapter = uint32_t(chapter);
        AppHarness::current().selection().page = uint32_t(page);
        // The selection was written straight into the service, so the screen is told to take it
        // over before a key builds on it.
        HomeDriver::home()->update(true);
        // Has to come after the -1 pages are resolved, or a row would be judged by its
        // placeholder.
        const bool moves = toChapter != chapter || toPage != page;
        Node* left = run.part(QStringLiteral("btnL"));
        Node* right = run.part(QStringLiteral("btnR"));
        ::key(Qt::Key(key));
        if (!moves)
            QVERIFY(noneActs({left, right}));
        // On the rows that stay put these comparisons hold from the first look, so they prove
        // something there only because noneActs has waited first.
        QTRY_COMPARE(int(AppHarness::current().selection().chapter), toChapter);
        QTRY_COMPARE(int(AppHarness::current().selection().page), toPage);
        // What the user sees follows: the selector's label, its arrows and the list's marker.
        QTRY_VERIFY2(
            HomeDriver::label().startsWith(Quran::chapterName(
                AppHarness::shownData(), toChapter, AppHarness::current().settings().language)),
            qPrintable(HomeDriver::label()));
        QVERIFY2(HomeDriver::label().contains(verses(toChapter, toPage)),
                 qPrintable(HomeDriver::label()));
        // The arrows follow the page's place in the chapter, whatever the language: btnL from page
        // 2 on, btnR up to the last page but one. A chapter of one page hides both, since neither
        // 1 > 1 nor 1 < 1 holds.
        QCOMPARE(left->isVisible(), toPage > 1);
        QCOMPARE(right->isVisible(),
                 toPage < QuranPages::chapterPages(AppHarness::shownData(), toChapter));
        Home::ChapterList* list = HomeDriver::list();
        // Chapter 3 puts the marker at 2 * itemHeight + 5. The comparison is retried because the
        // marker may still be on its way when the label is already right.
        QTRY_COMPARE(list->marker()->y(),
                     qreal((toChapter - 1) * Home::ChapterList::itemHeight + 5));
        QCOMPARE(run.app().screen()->objectName(), ScreenKeys::HOME);
    }

    void listFollowsTheSelection() {
        // Down through every chapter and back up: the selected row is always in sight.
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = QStringLiteral("en");
        HomeDriver::home()->update(true);
        Home::ChapterList* list = HomeDriver::list();
        auto* scroller = HomeDriver::home()->child<ScrollArea>(QStringLiteral("scroller"));
        const QRectF box = scroller->boundingRect();
        // One Down for each step takes the selection from chapter 1 to 114, with no wait between.
        // The selection and the scrolling must both be finished when the key call returns, as they
        // are compared at once, and the whole row must lie in the box, not just a part of it.
        for (int chapter = 2; chapter <= 114; ++chapter) {
            key(Qt::Key_Down);
            QCOMPARE(int(AppHarness::current().selection().chapter), chapter);
            QVERIFY2(box.contains(selectedRow(list)), qPrintable(QString::number(chapter)));
        }
        // Makes sure the list really was scrolled, by more than 100 rows, so that the box checks
        // above were not met by a list that stood still.
        QVERIFY(scroller->scrollOffset() > 100 * Home::ChapterList::itemHeight);
        for (int chapter = 113; chapter >= 1; --chapter) {
            key(Qt::Key_Up);
            QCOMPARE(int(AppHarness::current().selection().chapter), chapter);
            QVERIFY2(box.contains(selectedRow(list)), qPrintable(QString::number(chapter)));
        }
        QCOMPARE(int(AppHarness::current().selection().page), 1);
        // The screen readers' focus follows the rows the keys moved through.
        QCOMPARE(run.app().app()->keyFocus(), list->list());
    }

    void enterOpensTheReadingScreen_data() {
        QTest::addColumn<int>("key");
        QTest::addRow("return") << int(Qt::Key_Return);
        // The main keyboard's Return and the number block's Enter are two different codes in Qt,
        // so both need a row.
        QTest::addRow("enter") << int(Qt::Key_Enter);
    }
    void enterOpensTheReadingScreen() {
        QFETCH(int, key);
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().selection().chapter = 36;
        AppHarness::current().selection().page = 2;
        ::key(Qt::Key(key));
        QVERIFY(run.app().waitForScreen(ScreenKeys::READING));
        auto* screen = qobject_cast<Reading::ReadingScreen*>(run.app().screen());
        QTRY_VERIFY(screen->isLive());
        // The text block adds a space and a line break to the page's text, so the expected string
        // adds them too. The text language is left as it starts, and the page is expected in
        // Arabic.
        QCOMPARE(screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"))->text(),
                 QuranPages::pageTextArabic(AppHarness::shownData(), 36, 2) +
                     QStringLiteral(" \n"));
    }

    void aKeyEndsTheEntry_data() {
        QTest::addColumn<int>("key");
        QTest::addRow("down") << int(Qt::Key_Down);
        QTest::addRow("return") << int(Qt::Key_Return);
        QTest::addRow("tab") << int(Qt::Key_Tab);
    }
    void aKeyEndsTheEntry() {
        // A key during the home entry brings the entry to its end, as a tap does, and goes no
        // further: the first key is spent on the entry, the next one acts.
        QFETCH(int, key);
        // The harness is used directly here, because the entry's duration must be set before the
        // application starts and the test needs the screen while it is not yet live.
        AppHarness run;
        // Long enough that only the key can end it while the test looks.
        run.durations().home = 60;
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        auto* home = HomeDriver::home();
        // The entry counts as playing while at least one Timeline below the home screen runs. It
        // is waited for first, since a key sent before the entry begins would test something else.
        const auto playing = [home] {
            for (Timeline* t : home->findChildren<Timeline*>()) {
                if (t->isRunning())
                    return true;
            }
            return false;
        };
        QVERIFY(QTest::qWaitFor(playing, 20000));
        QVERIFY(!home->isLive());
        // No last position: the screen selects chapter 1 when it comes alive.
        const uint32_t chapter = qMax(1u, AppHarness::current().selection().chapter);
        ::key(Qt::Key(key));
        // Compared without retrying: the key itself must bring the entry to its end, not some
        // later turn of the event loop.
        QVERIFY(home->isLive());
        QVERIFY(!playing());
        QVERIFY(noneActs({home->child(QStringLiteral("btnOk"))}));
        QCOMPARE(run.screen()->objectName(), ScreenKeys::HOME);
        // With Down as the first key an unchanged chapter shows that the key was used up, and
        // noneActs shows the same for Return on Read. The second Down then moves on by exactly
        // one, from chapter 1 to 2.
        QCOMPARE(AppHarness::current().selection().chapter, chapter);
        ::key(Qt::Key_Down);
        QCOMPARE(AppHarness::current().selection().chapter, chapter + 1);
    }

    void readingKeys_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toPage");
        // The direction is the text's, whatever the interface language.
        QTest::addRow("ar left is next") << "en"
                                         << "ar" << 1 << int(Qt::Key_Left) << 2;
        QTest::addRow("ar right is previous") << "en"
                                              << "ar" << 3 << int(Qt::Key_Right) << 2;
        QTest::addRow("fa left is next") << "en"
                                         << "fa" << 2 << int(Qt::Key_Left) << 3;
        QTest::addRow("en right is next") << "fa"
                                          << "en" << 1 << int(Qt::Key_Right) << 2;
        QTest::addRow("en left is previous") << "fa"
                                             << "en" << 2 << int(Qt::Key_Left) << 1;
        QTest::addRow("page down") << "fa"
                                   << "fa" << 4 << int(Qt::Key_PageDown) << 5;
        QTest::addRow("page up") << "en"
                                 << "en" << 4 << int(Qt::Key_PageUp) << 3;
        QTest::addRow("previous on the first page") << "fa"
                                                    << "ar" << 1 << int(Qt::Key_Right) << 1;
        // Here -1 stands for the last page of chapter 2, in both the start and the target column.
        QTest::addRow("next on the last page") << "en"
                                               << "en" << -1 << int(Qt::Key_PageDown) << -1;
        QTest::addRow("space with the player closed") << "fa"
                                                      << "ar" << 2 << int(Qt::Key_Space) << 2;
        QTest::addRow("backspace") << "en"
                                   << "ar" << 2 << int(Qt::Key_Backspace) << 2;
    }
    void readingKeys() {
        QFETCH(QString, lng);
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(int, toPage);
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = lng;
        AppHarness::current().settings().textLanguage = text;
        // Both columns are set together, so the row ends as one where the page must not change.
        if (page < 0)
            page = toPage = QuranPages::chapterPages(AppHarness::shownData(), 2);
        Reading::ReadingScreen* screen = run.enter(2, uint32_t(page));
        QVERIFY(screen);
        auto* textBlock = screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"));
        // The expected log line must be announced before the key that causes it. QTest also fails
        // the test when an announced message does not come, so this proves that Backspace reached
        // the reading screen and did no more than log.
        if (key == Qt::Key_Backspace)
            QTest::ignoreMessage(QtInfoMsg, "hardBck: shw");
        ::key(Qt::Key(key));
        // The play and audio buttons are watched along with the arrows, because Space on a closed
        // player must neither start it nor open it.
        if (toPage == page) {
            QVERIFY(
                noneActs({run.part(QStringLiteral("btnL")), run.part(QStringLiteral("btnR")),
                          run.part(QStringLiteral("btnPly")), run.part(QStringLiteral("btnAud"))}));
        }
        QTRY_COMPARE(int(AppHarness::current().selection().page), toPage);
        QTRY_COMPARE(textBlock->text(),
                     QuranPages::pageText(AppHarness::shownData(), text, 2, toPage) +
                         QStringLiteral(" \n"));
        // Neither the waiting sign nor the player may have come up on the way, and the screen must
        // be the same object, not a new one opened in its place.
        QVERIFY(!run.part(QStringLiteral("wait"))->isVisible());
        QVERIFY(!run.part(QStringLiteral("player"))->isVisible());
        QCOMPARE(run.app().screen(), screen);
    }

    void copyPutsThePageOnTheClipboard_data() {
        QTest::addColumn<bool>("button");
        QTest::addRow("the copy key") << false;
        QTest::addRow("the share button") << true;
    }
    void copyPutsThePageOnTheClipboard() {
        QFETCH(bool, button);
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = QStringLiteral("en");
        Reading::ReadingScreen* screen = run.enter(2, 3);
        QVERIFY(screen);
        // Starts from a known text, so that a match afterwards comes from this copy and not from
        // an earlier row of the test.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        if (button)
            AppHarness::tap(screen->findChild<Node>(QStringLiteral("btnShr")));
        else
            key(Qt::Key_C, Qt::ControlModifier);
        // The toast is found by its type among the direct children of the screen, and null means
        // none is up. It is looked for again on each call, since it appears only after the press
        // has acted.
        const auto toastOn = [screen]() -> Toast* {
            for (QGraphicsItem* item : screen->childItems()) {
                if (auto* toast = qobject_cast<Toast*>(item->toGraphicsObject()))
                    return toast;
            }
            return nullptr;
        };
        QTRY_VERIFY(toastOn());
        // The button's own text is the measure, so the key and the button are held to the same
        // result. The prefix checked next pins it to chapter 2, in case both sides were empty.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 screen->findChild<Reading::ShareButton>(QStringLiteral("btnShr"))->shareText());
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("2 (")));
        Toast* toast = toastOn();
        QCOMPARE(toast->field(QStringLiteral("en"))->text(), QStringLiteral("Copied to Clipboard"));
    }

    void copyWaitsForTheShareButton() {
        // With the player open the share button is gone, and so is its key.
        AudioFixture fix;
        QVERIFY(fix.start());
        QVERIFY(fix.enter(2, 1));
        fix.tap(QStringLiteral("btnAud"));
        QTRY_VERIFY(!fix.part(QStringLiteral("btnShr"))->isVisible());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        key(Qt::Key_C, Qt::ControlModifier);
        // The wait lets a delayed press of the hidden button come through before the clipboard is
        // compared, which must still hold the text put there.
        QVERIFY(noneActs({fix.part(QStringLiteral("btnShr"))}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void spacePlaysAndPauses() {
        AudioFixture fix;
        QVERIFY(fix.start());
        QVERIFY(fix.enter(2, 1));
        Node* ply = fix.part(QStringLiteral("btnPly"));
        fix.tap(QStringLiteral("btnAud"));
        // The button shows only when the recording is there, and fetching it can take far longer
        // than the usual retry time.
        QTRY_VERIFY_WITH_TIMEOUT(ply->isVisible(), 15000);
        // The button's state tells which way Space went: "pus" once the player has opened, "ply"
        // after the first press, "pus" again after the second.
        QCOMPARE(ply->state(), QStringLiteral("pus"));
        key(Qt::Key_Space);
        QTRY_COMPARE(ply->state(), QStringLiteral("ply"));
        key(Qt::Key_Space);
        QTRY_COMPARE(ply->state(), QStringLiteral("pus"));
        // The page selector is hidden while the player is open: its keys do nothing.
        key(Qt::Key_Left);
        // PageDown would go forward from page 1, so a page turn that slipped through would show in
        // the selection below.
        key(Qt::Key_PageDown);
        QVERIFY(noneActs({fix.part(QStringLiteral("btnL")), fix.part(QStringLiteral("btnR"))}));
        QCOMPARE(AppHarness::current().selection().page, 1u);
    }

    void keypadKeys() {
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = QStringLiteral("en");
        HomeDriver::tapAndSettle(QStringLiteral("btnPge"));
        Keypad* kbd = HomeDriver::keypad();
        QVERIFY(kbd);
        QTRY_VERIFY(kbd->child<KeypadKey>(QStringLiteral("btnOk"))->isOn());
        // Reads the number the user sees from the text field inside resMc, apart from res(), so
        // that value and display are both checked. An empty string means no field was found.
        const auto shown = [kbd] {
            for (QGraphicsItem* item : kbd->child(QStringLiteral("resMc"))->childItems()) {
                if (auto* field = qobject_cast<TextField*>(item->toGraphicsObject()))
                    return field->text();
            }
            return QString();
        };
        key(Qt::Key_6);
        // Digits are appended on the right and Delete takes the last one away: 6, then 60, then
        // 603, then back to 60. The three digits come in three ways: by key code, by text alone,
        // and with the number block's modifier.
        QTRY_COMPARE(kbd->res(), 6);
        typed(QStringLiteral("۰"));
        QTRY_COMPARE(kbd->res(), 60);
        key(Qt::Key_3, Qt::KeypadModifier);
        QTRY_COMPARE(kbd->res(), 603);
        QCOMPARE(shown(), QStringLiteral("603"));
        key(Qt::Key_Delete);
        QTRY_COMPARE(kbd->res(), 60);
        QCOMPARE(shown(), QStringLiteral("60"));
        // Backspace keeps its no-effect, on the keypad too.
        QTest::ignoreMessage(QtInfoMsg, "hardBck: hme");
        key(Qt::Key_Backspace);
        QVERIFY(noneActs({kbd->child(QStringLiteral("btnClr"))}));
        QCOMPARE(kbd->res(), 60);
        // The screen beneath takes no key while the keypad is open.
        key(Qt::Key_Down);
        // The selection starts at chapter 1, so a Down that reached the home screen would show
        // here as 2.
        QCOMPARE(AppHarness::current().selection().chapter, 1u);
        key(Qt::Key_Return);
        QVERIFY(run.app().waitForScreen(ScreenKeys::READING));
        // The number typed is a page of the whole book, while the selection holds a chapter and a
        // page within it. The expected values go the same way: page 60 gives the chapter, and its
        // first verse gives the page in that chapter. The chapter is compared first because the
        // second comparison builds on it.
        QCOMPARE(int(AppHarness::current().selection().chapter),
                 QuranPages::quranPageChapter(AppHarness::shownData(), 60));
        QCOMPARE(int(AppHarness::current().selection().page),
                 QuranPages::verseChapterPage(
                     AppHarness::shownData(), int(AppHarness::current().selection().chapter),
                     QuranPages::quranPageFirstVerse(AppHarness::shownData(), 60)));
    }

    void panelKeys_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("key");
        for (const char* panel : {"appStn", "abt", "appNws"}) {
            QTest::addRow("%s return", panel) << panel << int(Qt::Key_Return);
            QTest::addRow("%s enter", panel) << panel << int(Qt::Key_Enter);
            QTest::addRow("%s escape", panel) << panel << int(Qt::Key_Escape);
        }
    }
    void panelKeys() {
        QFETCH(QString, panel);
        QFETCH(int, key);
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = QStringLiteral("en");
        Screen* home = run.app().screen();
        // The home screen came alive with the focus on Read, the button Enter presses.
        Node* before = run.app().app()->keyFocus();
        QVERIFY(before);
        QCOMPARE(before, HomeDriver::part(QStringLiteral("btnOk")));
        // For abt the left signal is not counted, only that the panel goes away.
        const bool reports = panel != QLatin1String("abt");
        Node* opened = openLayer(run, panel);
        QVERIFY(opened);
        // The focus is on the panel's OK once it has opened.
        QTRY_COMPARE(run.app().app()->keyFocus(), opened->child(QStringLiteral("btnOk")));
        int sent = 0;
        if (reports)
            connect(qobject_cast<Panel*>(opened), &Panel::left, this, [&] { ++sent; });
        // Keys for the screen beneath stay with the panel.
        ::key(Qt::Key_Down);
        QCOMPARE(AppHarness::current().selection().chapter, 1u);
        ::key(Qt::Key(key));
        // The panel must be gone from below the home screen, not just hidden. Only then is the
        // signal count looked at, so that a second report during the closing would be counted too.
        QTRY_VERIFY(!home->findChild<Node>(panel));
        if (reports)
            QCOMPARE(sent, 1);
        // The focus goes back to where it was before the panel opened.
        QCOMPARE(run.app().app()->keyFocus(), before);
        // Home takes its keys again.
        ::key(Qt::Key_Down);
        // The same key that the panel kept to itself now moves the selection from 1 to 2, and the
        // focus goes from Read to the list with it.
        QCOMPARE(AppHarness::current().selection().chapter, 2u);
        QCOMPARE(run.app().app()->keyFocus(), HomeDriver::list()->list());
    }

    void everyKeyPressActs_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        // Each row starts on page 1, so five presses must end on page 6. With the Arabic text
        // chosen below, Left is the key for the next page.
        QTest::addRow("reading, left") << "shw" << int(Qt::Key_Left) << 5;
        QTest::addRow("reading, page down") << "shw" << int(Qt::Key_PageDown) << 3;
        QTest::addRow("home, page down") << "hme" << int(Qt::Key_PageDown) << 4;
    }
    void everyKeyPressActs() {
        // Presses 20 ms apart, each well inside the delay of the one before: every one of them
        // turns a page, as a held key's repeats do.
        QFETCH(QString, screen);
        QFETCH(int, key);
        QFETCH(int, presses);
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = QStringLiteral("en");
        AppHarness::current().settings().textLanguage = QStringLiteral("ar");
        if (screen == QLatin1String("shw")) {
            QVERIFY(run.enter(2, 1));
        } else {
            AppHarness::current().selection().chapter = 2;
            AppHarness::current().selection().page = 1;
            HomeDriver::home()->update(true);
        }
        for (int i = 0; i < presses; ++i) {
            ::key(Qt::Key(key));
            QTest::qWait(20);
        }
        // Retried because the last turns may still be under way. The wait after it catches a turn
        // too many, which this comparison alone would miss by passing early.
        QTRY_COMPARE(int(AppHarness::current().selection().page), 1 + presses);
        // And no more than that.
        QVERIFY(noneActs({run.part(QStringLiteral("btnL")), run.part(QStringLiteral("btnR"))}));
        QCOMPARE(int(AppHarness::current().selection().page), 1 + presses);
        if (screen == QLatin1String("hme"))
            QTRY_VERIFY2(HomeDriver::label().contains(verses(2, 1 + presses)),
                         qPrintable(HomeDriver::label()));
    }

    void tabReachesEveryControl_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("layer");
        for (const char* lng : {"fa", "en"}) {
            for (const char* layer :
                 {"hme", "shw", "numKbd", "appStn", "abt", "appNws", "srch", "bkms"})
                QTest::addRow("%s %s", lng, layer) << lng << layer;
        }
    }
    void tabReachesEveryControl() {
        QFETCH(QString, lng);
        QFETCH(QString, layer);
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = lng;
        Node* top = openLayer(run, layer);
        QVERIFY(top);
        QList<Node*> expected;
        if (layer == QLatin1String("srch")) {
            // Words typed, so that results are listed; the field that shows them comes too.
            for (const QChar c : QStringLiteral("الرحمن"))
                QTest::sendKeyEvent(QTest::Click, appWindow()->windowHandle(), Qt::Key_unknown,
                                    QString(c), Qt::NoModifier);
            // Results come after the typing, so they must be there before the controls are
            // gathered, or the list of expected controls would lack them.
            QTRY_VERIFY(top->findChild<Node>(QStringLiteral("res1")));
            // Added by hand because pressables() gathers controls by the presses they take, and
            // Tab has to reach the query field as well.
            expected << top->findChild<Node>(QStringLiteral("txtQry"));
        }
        if (layer == QLatin1String("bkms"))
            QVERIFY(top->findChild<Node>(QStringLiteral("bkm2")));
        expected << pressables(top);
        QVERIFY(!expected.isEmpty());
        // Round the layer twice: every control comes, and none from outside the layer.
        QList<Node*> forward;
        // Two rounds plus eight: five expected controls give 18 Tabs. The extra steps leave room
        // for stops that are not in the list, such as a text that takes the focus but no press.
        for (int i = 0; i < 2 * int(expected.size()) + 8; ++i) {
            key(Qt::Key_Tab);
            Node* at = run.app().app()->keyFocus();
            QVERIFY(at);
            // isAncestorOf is false for the layer itself, so the focus must rest on something
            // inside it, not on the layer.
            QVERIFY2(top->isAncestorOf(at), qPrintable(at->objectName()));
            forward << at;
        }
        for (Node* control : expected)
            QVERIFY2(forward.contains(control), qPrintable(control->objectName()));
        // Shift+Tab walks the same way back.
        for (int i = int(forward.size()) - 2; i >= forward.size() - 6; --i) {
            // The focus stands on the last entry of the list, so the way back starts at the last
            // but one and covers five steps: with 18 entries, 16 down to 12. At least one expected
            // control means at least ten entries, so the index stays in range.
            key(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(run.app().app()->keyFocus(), forward.at(i));
        }
        // The ring is drawn around the focused control.
        auto* ring = run.app().app()->findChild<FocusRing>(QStringLiteral("focusRing"));
        QVERIFY(ring && ring->isVisible());
        Node* at = run.app().app()->keyFocus();
        // The control's middle is mapped into the ring's own coordinates before the comparison,
        // because the two items have different parents and positions.
        QVERIFY2(ring->ringBox().contains(ring->mapRectFromItem(at, at->boundingRect()).center()),
                 qPrintable(at->objectName()));
    }

    void tabFollowsTheReadingDirection_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<bool>("leftToRight");
        QTest::addRow("en") << "en" << true;
        QTest::addRow("fa") << "fa" << false;
    }
    void tabFollowsTheReadingDirection() {
        // The footer of the home screen, read from the side the language starts on.
        QFETCH(QString, lng);
        QFETCH(bool, leftToRight);
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = lng;
        Node* footer = HomeDriver::part(QStringLiteral("ftr"));
        QVERIFY(footer);
        QList<qreal> xs;
        // Gathers one unbroken stretch of footer controls and stops at the first focus outside it.
        // A second round would start again at the first control and spoil the order. Scene
        // coordinates make controls with different parents comparable.
        for (int n = 0; n < 40; ++n) {
            key(Qt::Key_Tab);
            Node* at = run.app().app()->keyFocus();
            if (footer->isAncestorOf(at))
                xs << at->mapRectToScene(at->boundingRect()).center().x();
            else if (!xs.isEmpty())
                break;
        }
        // A single position counts as sorted either way, so at least two are needed for the order
        // to say anything. For right to left the list is read from its end, where it must rise.
        QVERIFY(xs.size() >= 2);
        if (leftToRight)
            QVERIFY2(std::is_sorted(xs.begin(), xs.end()), "left to right");
        else
            QVERIFY2(std::is_sorted(xs.rbegin(), xs.rend()), "right to left");
    }

    void enterPressesTheFocusedControl() {
        // Tab to Settings, Enter opens it with the focus on its OK; Escape closes it and the
        // focus is back on Settings, whose next Enter opens it again.
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = QStringLiteral("en");
        Node* settings = HomeDriver::part(QStringLiteral("btnStn"));
        const QString seen = tabTo(settings);
        QVERIFY2(run.app().app()->keyFocus() == settings, qPrintable(seen));
        // The second round starts from the focus that closing the panel gave back, with no Tab
        // between. It shows that the button not only has the focus again but can be pressed.
        for (int round = 0; round < 2; ++round) {
            key(Qt::Key_Return);
            Node* panel = nullptr;
            // The single = is meant: each retry looks the panel up again and stores it, and the
            // check holds once it is not null.
            QTRY_VERIFY(panel = HomeDriver::home()->findChild<Node>(QStringLiteral("appStn")));
            // Brings the panel's entry to its end, since the focus is expected on its OK only once
            // it has opened.
            panels::finishEntry(panel);
            QTRY_COMPARE(run.app().app()->keyFocus(), panel->child(QStringLiteral("btnOk")));
            key(Qt::Key_Escape);
            QTRY_VERIFY(!HomeDriver::home()->findChild<Node>(QStringLiteral("appStn")));
            QCOMPARE(run.app().app()->keyFocus(), settings);
        }
        QCOMPARE(run.app().screen()->objectName(), ScreenKeys::HOME);
    }

    void backKeysLeaveTheReadingScreen_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        // Left alone turns the page, so this row shows that the modifier is looked at before the
        // arrow's usual meaning.
        QTest::addRow("alt left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    }
    void backKeysLeaveTheReadingScreen() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ReadingRun run;
        QVERIFY(run.started());
        QVERIFY(run.enter(2, 3));
        ::key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(run.app().waitForScreen(ScreenKeys::HOME));
        // Back, not a page turn.
        QCOMPARE(AppHarness::current().selection().page, 3u);
        // The home screen opens with the focus on Read.
        QTRY_COMPARE(run.app().app()->keyFocus(), HomeDriver::part(QStringLiteral("btnOk")));
    }

    void readingOpensOnThePageText() {
        ReadingRun run;
        QVERIFY(run.started());
        Reading::ReadingScreen* screen = run.enter(2, 3);
        QVERIFY(screen);
        QTRY_COMPARE(run.app().app()->keyFocus(), run.part(QStringLiteral("textMc")));
        // Enter on a text presses nothing.
        key(Qt::Key_Return);
        // The back and audio buttons are watched as the ones whose press would lead away from the
        // text or open the player.
        QVERIFY(noneActs({run.part(QStringLiteral("btnBck")), run.part(QStringLiteral("btnAud"))}));
        QCOMPARE(run.app().screen(), screen);
    }

    void nothingBeneathAPanelTakesAPress() {
        // With the keypad open, the buttons beneath are out of reach of the keys and of a
        // screen reader's press, and out of its tree.
        ReadingRun run;
        QVERIFY(run.started());
        AppHarness::current().settings().language = QStringLiteral("en");
        HomeDriver::tapAndSettle(QStringLiteral("btnPge"));
        Keypad* kbd = HomeDriver::keypad();
        QVERIFY(kbd);
        QTRY_VERIFY(kbd->child<KeypadKey>(QStringLiteral("btnOk"))->isOn());
        // The keypad has a btnOk of its own, so the home screen's one is named with its parent:
        // the lookup first goes to ftr and searches only below that. The check that the keypad is
        // not its ancestor confirms the right one was found.
        for (const char* name : {"btnPge", "btnVer", "btnStn", "ftr/btnOk"}) {
            Node* beneath = HomeDriver::home();
            for (const QString& step : QString::fromLatin1(name).split(QLatin1Char('/')))
                beneath = beneath->findChild<Node>(step);
            QVERIFY2(beneath && !kbd->isAncestorOf(beneath), name);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(beneath);
            QVERIFY2(iface, name);
            // Three ways in are closed for each button: its accessible state is disabled, the
            // press action asked for anyway must come to nothing, and Keys::tap answers false. The
            // outcome of the press action is seen only after the loop, once the delay has passed.
            QVERIFY2(iface->state().disabled, name);
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY2(!Keys::tap(beneath), name);
            QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(HomeDriver::home());
            QVERIFY(pane);
            // The home screen's accessible children must not list the button either, so a screen
            // reader walking the tree does not come upon it.
            for (int i = 0; i < pane->childCount(); ++i)
                QVERIFY2(pane->child(i)->object() != beneath, name);
        }
        QTest::qWait(250);
        // Had btnPge taken its press, a second keypad might lie on the screen, which a lookup by
        // name would not tell from the first. Hence the count over all direct children.
        int keypads = 0;
        for (QGraphicsItem* item : HomeDriver::home()->childItems())
            keypads += qobject_cast<Keypad*>(item->toGraphicsObject()) ? 1 : 0;
        QCOMPARE(keypads, 1);
        QCOMPARE(run.app().screen()->objectName(), ScreenKeys::HOME);
        QVERIFY(HomeDriver::keypad()->isVisible());
    }

    void seekBarKeys() {
        // Tab to the seek bar of a playing recording: Home goes back to the start, Right five
        // seconds on, Left five back; the bar's value, as a screen reader reads it, follows.
        AudioFixture fix;
        QVERIFY(fix.start());
        QVERIFY(fix.enter(2, 1));
        Node* ply = fix.part(QStringLiteral("btnPly"));
        fix.tap(QStringLiteral("btnAud"));
        Node* bar = fix.part(QStringLiteral("bar"));
        // The play button alone is not enough: the bar must be on as well, or the seek keys would
        // come before the recording can be moved in.
        QTRY_VERIFY_WITH_TIMEOUT(ply->isVisible() && qobject_cast<Reading::SeekBar*>(bar)->isOn(),
                                 15000);
        const qint64 length = fix.player().duration();
        // Home may leave the position at up to 2 seconds and Right adds five, so more than 8
        // seconds keep the jump clear of the end of the recording.
        QVERIFY(length > 8000);
        const QString seen = tabTo(bar);
        QVERIFY2(AppHarness::current().app()->keyFocus() == bar, qPrintable(seen));
        QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(slider && slider->valueInterface());
        // The player counts in milliseconds and the accessible value in seconds, hence the factor
        // of 1000 here and below.
        QCOMPARE(slider->valueInterface()->maximumValue().toDouble(), double(length) / 1000);
        key(Qt::Key_Home);
        // The recording goes on playing, so the position is near the start but not exactly 0. The
        // value read next is the base for the two jumps.
        QTRY_VERIFY(fix.player().position() < 2000);
        const qint64 start = fix.player().position();
        key(Qt::Key_Right);
        // Far more than playing could cover in the moment the key takes.
        QTRY_VERIFY2(fix.player().position() >= start + 4000,
                     qPrintable(QString::number(fix.player().position())));
        QVERIFY(slider->valueInterface()->currentValue().toDouble() * 1000 >= start + 4000);
        key(Qt::Key_Left);
        // Started at 200 ms, Right leads to about 5200, above the 4200 asked for, and Left back to
        // a little over 200, below 3200. The slack on both sides takes up the time that plays on
        // between the keys.
        QTRY_VERIFY(fix.player().position() < start + 3000);
        // The page stays where it is: the arrows belong to the bar while it has the focus.
        QCOMPARE(AppHarness::current().selection().page, 1u);
    }

    void speedKey() {
        // Where the speed button shows (a phone's platform), S presses it: the speed steps.
        AudioFixture fix;
        QVERIFY(fix.start());
        // Set before the reading screen is entered, so that the screen is built for this platform
        // and has its speed button.
        AppHarness::current().services().platform().setName(PlatformNames::ANDROID);
        QVERIFY(fix.enter(2, 1));
        fix.tap(QStringLiteral("btnAud"));
        Node* speed = fix.part(QStringLiteral("btnSpd"));
        // Visible is not yet pressable: the key presses the button, so its action must take
        // presses before S is sent.
        QTRY_VERIFY_WITH_TIMEOUT(speed->isVisible() && PressAction::of(speed)->takesPresses(),
                                 15000);
        // The speed at the start is read, not assumed. The first S must turn the "_f" ending
        // round, whichever it was, and the second must bring it back.
        const bool fast = speed->state().endsWith(QLatin1String("_f"));
        key(Qt::Key_S);
        QTRY_COMPARE(speed->state().endsWith(QLatin1String("_f")), !fast);
        key(Qt::Key_S);
        QTRY_COMPARE(speed->state().endsWith(QLatin1String("_f")), fast);
    }
};

QTEST_MAIN(TstKeys)
#include "tst_keys.moc"
