/*
 * Drives the home screen through simulated taps and checks its chapter list, keypad and news
 * button from the outside. Each test builds its own Run and enters the home screen before touching
 * anything; keypad tests then tap an opener, type digits ended by "k" and read the outcome from
 * the shared selection, the screen history or the keypad itself. State that the screens read, such
 * as durations, language and staged news, is set through the harness before the step that uses it.
 */
#include "AppHarness.h"
#include "HomeDriver.h"

#include "interface/home/ChapterList.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/LabelButton.h"
#include "interface/home/PageButton.h"
#include "interface/home/Title.h"
#include "interface/home/VerseButton.h"
#include "interface/keypad/Keypad.h"
#include "interface/loading/LoadingCover.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "platform/FileLoader.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/TextField.h"
#include "platform/Timeline.h"
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QtTest>

using namespace HomeDriver;
using Home::ChapterList;
using Home::HomeScreen;

namespace {
constexpr int ROW = ChapterList::itemHeight;
} // namespace

class TstHomeKeypad : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row and drops the warning filter when that run ends, so
    // the filter has to be set here and not once for the whole class.
    void init() {
        // Every entry gets all of its parts: a missing one fails the test.
        QTest::failOnWarning(QRegularExpression("lacks a part"));
    }

    // The keys column is typed one character at a time, "k" being the confirming key. The page
    // column is the page within the chapter, not the Quran page.
    void keypadChoosesThePosition_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("page");
        QTest::addRow("verse 5 of chapter 2") << "btnVer" << 2 << "5k"
                                              << "shw" << 2 << 1;
        QTest::addRow("verse 6 through the label") << "txtMc" << 2 << "6k"
                                                   << "shw" << 2 << 2;
        // Chapter 2 begins on Quran page 2, so its page 48 is Quran page 2 + 48 - 1 = 49, which
        // agrees with Quran page 50 opening chapter 3 at page 1.
        QTest::addRow("verse 286, the last") << "btnVer" << 2 << "286k"
                                             << "shw" << 2 << 48;
        QTest::addRow("verse 1 of chapter 36") << "btnVer" << 36 << "1k"
                                               << "shw" << 36 << 1;
        QTest::addRow("Quran page 50") << "btnPge" << 1 << "50k"
                                       << "shw" << 3 << 1;
        QTest::addRow("Quran page 604") << "btnPge" << 1 << "604k"
                                        << "shw" << 112 << 1;
        // A Quran page in mid-chapter must become a page within it: 3 - 2 + 1 = 2, as chapter 2
        // begins on Quran page 2.
        QTest::addRow("Quran page 3, inside chapter 2") << "btnPge" << 1 << "3k"
                                                        << "shw" << 2 << 2;
        // Chapter 1 has 7 verses, so 8 is out of range: the home screen stays and the position is
        // unchanged.
        QTest::addRow("verse beyond the chapter") << "btnVer" << 1 << "8k"
                                                  << "hme" << 1 << 1;
        // Confirming without digits must not count as a choice: the chapter picked in the list
        // stays selected, on its first page.
        QTest::addRow("empty entry") << "btnPge" << 2 << "k"
                                     << "hme" << 2 << 1;
    }
    void keypadChoosesThePosition() {
        QFETCH(QString, opener);
        QFETCH(int, row);
        QFETCH(QString, keys);
        QFETCH(QString, screen);
        QFETCH(int, chapter);
        QFETCH(int, page);
        Run run;
        QVERIFY(run.enter());
        // A run starts with chapter 1 selected, so rows that want it need no tap.
        if (row != 1)
            tapRow(row);
        tapAndSettle(opener);
        QVERIFY(keypad());
        typeOnKeypad(keys);
        QVERIFY(run.harness.waitForScreen(screen));
        QCOMPARE(AppHarness::current().selection().chapter, uint32_t(chapter));
        QCOMPARE(AppHarness::current().selection().page, uint32_t(page));
        // Reading is added on top of home, giving two entries; a refused entry must leave home
        // alone in the history.
        QCOMPARE(AppHarness::current().app()->history().list().size(),
                 screen == ScreenKeys::READING ? 2 : 1);
    }

    void firstKeypadTakesTheDigitsAfterThePressThatEndsItsEntry() {
        Run run;
        QVERIFY(run.enter());
        // The first keypad of the run enters slowly.
        AppHarness::current().durations().keypad = EntryAnimations::DEFAULT_DURATION;
        tapAndSettle(QStringLiteral("btnPge"));
        Keypad* kbd = keypad();
        QVERIFY(kbd);
        // A guarded pointer, because ending the entry may delete the timeline. The check after the
        // press therefore accepts either a deleted timeline or a finished one.
        QPointer<Timeline> entry = kbd->QObject::findChild<Timeline*>();
        QVERIFY(entry && entry->isRunning());
        // The first press ends the entry at once and enters nothing; typed on without waiting,
        // every later digit counts.
        AppHarness::tap(kbd->child(QStringLiteral("btn7")));
        QVERIFY(!entry || entry->isFinished());
        // Had the 7 been entered, the digits typed next would follow it and the result could not
        // be page 604.
        QCOMPARE(kbd->res(), 0);
        typeOnKeypad(QStringLiteral("604k"));
        QVERIFY(run.harness.waitForScreen(ScreenKeys::READING));
        QCOMPARE(AppHarness::current().selection().chapter, 112u);
    }

    void keypadTitlesStayClearOfTheCardsStars() {
        Run run;
        QVERIFY(run.enter());
        Screen* screen = home();
        // Every title a keypad of the home screen can show, in both languages.
        for (const QString& lng : {QStringLiteral("fa"), QStringLiteral("en")}) {
            AppHarness::current().settings().language = lng;
            // Built after the language is set, since the title is composed from the current
            // settings.
            QStringList titles{Home::PageButton::pageTitle(AppHarness::shownData(),
                                                           AppHarness::current().settings())};
            for (uint32_t chapter = 1; chapter <= 114; ++chapter) {
                // The verse title takes its chapter from the shared selection, so this must change
                // before each title is built.
                AppHarness::current().selection().chapter = chapter;
                titles << Home::VerseButton::verseTitle(AppHarness::current().services());
            }
            for (const QString& title : std::as_const(titles)) {
                // Created directly on the home screen, without an opener, so 115 titles in each of
                // two languages can be measured without playing any taps.
                auto* kbd = new Keypad(screen, title, 0, 1, 604);
                kbd->open();
                const QRectF ink = inkOf(kbd->child<TextField>(QStringLiteral("ttl")), kbd);
                // The corner stars stand 67 to 93 units in from the sides, 92 to 118 down;
                // the card's inner rule runs 89 down, the title's rule 197.
                const bool clear = ink.top() >= 89 && ink.bottom() <= 195 &&
                                   (ink.top() >= 120 || (ink.left() >= 95 && ink.right() <= 505));
                // A title that starts at 100 is level with the stars and must keep between 95 and
                // 505 across; one that starts at 120 is below them and may be wider.
                QVERIFY2(clear, qPrintable(QStringLiteral("%1: %2, %3 to %4, %5")
                                               .arg(title)
                                               .arg(ink.left())
                                               .arg(ink.top())
                                               .arg(ink.right())
                                               .arg(ink.bottom())));
                // Removed before the next title, so that keypads do not pile up on the one home
                // screen.
                delete kbd;
            }
        }
    }

    void keypadTitles_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("title");
        QTest::addRow("en verse") << "en"
                                  << "btnVer"
                                  << "Select Ver. of Al-Baqara (1 to 286)";
        QTest::addRow("fa verse") << "fa"
                                  << "txtMc"
                                  << "انتخاب آیه بقره (1 تا 286)";
        QTest::addRow("en page") << "en"
                                 << "btnPge"
                                 << "Select Quran Page (1 to 604)";
        QTest::addRow("fa page") << "fa"
                                 << "btnPge"
                                 << "انتخاب صفحه قرآن (1 تا 604)";
    }
    void keypadTitles() {
        QFETCH(QString, lng);
        QFETCH(QString, opener);
        QFETCH(QString, title);
        // The language is the first field of the start settings, so the whole run is entered in
        // it.
        Run run(lng + QStringLiteral(",ar,1,m,1"));
        QVERIFY(run.enter());
        tapRow(2);
        tapAndSettle(opener);
        QVERIFY(keypad());
        QCOMPARE(keypad()->title(), title);
        // The upper limit follows the opener: 604 Quran pages, or the 286 verses of the chapter
        // tapped above.
        QCOMPARE(keypad()->maxVal(), opener == QLatin1String("btnPge") ? 604 : 286);
    }

    void emptyKeypadThenAnotherOpenerAppliesOnce() {
        Run run;
        QVERIFY(run.enter());
        tapRow(2);
        QList<int> reports;
        // Listens to the keypad that is open at the moment of the call, so it has to be called
        // again after each opener.
        const auto count = [&] {
            connect(keypad(), &Keypad::closed, this, [&](int number) {
                // Zero stands for a keypad closed without a choice and is left out of the list.
                if (number != 0)
                    reports << number;
            });
        };
        tapAndSettle(QStringLiteral("btnVer"));
        QVERIFY(keypad());
        count();
        typeOnKeypad(QStringLiteral("k"));
        QVERIFY(!keypad());
        QCOMPARE(AppHarness::shownScreen()->objectName(), ScreenKeys::HOME);
        QCOMPARE(AppHarness::current().selection().page, 1u);

        tapAndSettle(QStringLiteral("btnPge"));
        QVERIFY(keypad());
        count();
        typeOnKeypad(QStringLiteral("50k"));
        QVERIFY(run.harness.waitForScreen(ScreenKeys::READING));
        // Exactly one report: an opener still acting on the earlier, empty keypad would show up as
        // a second number.
        QCOMPARE(reports, QList<int>{50});
        QCOMPARE(AppHarness::current().selection().chapter, 3u);
        QCOMPARE(AppHarness::current().selection().page, 1u);
        QCOMPARE(AppHarness::current().app()->history().list(),
                 (QStringList{ScreenKeys::HOME, ScreenKeys::READING}));
    }

    void newsIsOfferedAndOpened() {
        Run run;
        AppHarness::current().durations().about = 0;
        NewsFeed& news = run.harness.services().news();
        // Staged before the home screen is entered, so the button and its cover are already there
        // on arrival.
        news.stage({QString(), QStringLiteral("all"), QStringLiteral("fa"),
                    QStringLiteral("23-12-2026"), QStringLiteral("متن")},
                   true);
        QVERIFY(run.enter());
        Node* button = part(QStringLiteral("btnNws"));
        Node* cover = part(QStringLiteral("nwsCvr"));
        QVERIFY(button->isVisible());
        // The socket's own ornament gives way to the button.
        QVERIFY(!part(QStringLiteral("m102"))->child(QStringLiteral("orn"))->isVisible());
        QVERIFY(cover->isVisible());
        QCOMPARE(cover->child(QStringLiteral("textMc"))->state(), QStringLiteral("fa"));
        QTRY_COMPARE(button->scale(), 1.0);
        // It wobbles while it waits.
        QTRY_VERIFY(qAbs(button->rotation()) > 1);
        // It acts on the press itself, once its squeeze has played.
        AppHarness::press(button);
        QTRY_VERIFY(!news.shouldShow());
        // The staged item's date is stored when it is opened, before the panel is closed.
        QCOMPARE(run.harness.storage().read(StorageFiles::NWS), QByteArray("23-12-2026"));
        QVERIFY(!cover->isVisible());
        QVERIFY(button->isVisible());
        // Released only after the checks above, which proves that the press alone did the work.
        AppHarness::release(button);

        Node* panel = nullptr;
        // The panel appears some time after the press, so the lookup is repeated inside the macro
        // until it finds one, and the pointer is kept for the tap below.
        QTRY_VERIFY((panel = home()->findChild<Node>(QStringLiteral("appNws"))) != nullptr);
        Node* star = button->child(QStringLiteral("star"));
        QVERIFY(star->isVisible());
        AppHarness::tap(panel->child(QStringLiteral("btnOk")));
        QTRY_VERIFY(!home()->findChild<Node>(QStringLiteral("appNws")));
        // The star shows only while the panel is open; the button itself outlasts the news.
        QVERIFY(!star->isVisible());
        QVERIFY(button->isVisible());
    }

    void newsButtonStaysHiddenWithoutNews() {
        Run run;
        QVERIFY(run.enter());
        QVERIFY(!part(QStringLiteral("btnNws"))->isVisible());
        QVERIFY(!part(QStringLiteral("nwsCvr"))->isVisible());
        // Asking again with nothing staged must not bring the button out.
        home()->updateNews();
        QVERIFY(!part(QStringLiteral("btnNws"))->isVisible());
        // Its socket holds an ornament instead of standing empty.
        Node* ornament = part(QStringLiteral("m102"))->child(QStringLiteral("orn"));
        QVERIFY(ornament->isVisible());
        // Both centres are mapped to the scene because each item has its own coordinates; the
        // socket's is the middle of its 100 by 100 square, (50, 50).
        QCOMPARE(ornament->mapRectToScene(ornament->boundingRect()).center(),
                 part(QStringLiteral("m102"))->mapRectToScene(QRectF(0, 0, 100, 100)).center());
    }
};

// Supplies main and runs every slot above; the moc file is included after it because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(TstHomeKeypad)
#include "tst_home_keypad.moc"
