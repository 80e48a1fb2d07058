/*
 * Tests the settings panel on two levels: its static stepping and ready rules against parsed
 * words.xml text, and the live panel on a home screen driven by simulated presses. Helpers find a
 * row's arrows, read the text on show and wait for a key's action, because a key acts some time
 * after its press. Live tests keep one order: start the harness, open home, open the panel, end
 * its entry if keys are to be pressed, then press. Changes to stored words.xml come before home
 * opens, and changes to settings before the panel does. Chosen values are read back through the
 * running application's settings, and the saved file through the harness's storage.
 */
#include "AppHarness.h"
#include "PanelSupport.h"

#include "interface/settings/SettingsPanel.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "platform/PressAction.h"
#include "platform/TextField.h"
#include "platform/Timeline.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QtTest>

namespace {
// What the settings button's wait sees when the panel reports.
struct Result {
    // Counts the reports instead of flagging them, so a second one shows up as 2.
    int count = 0;
    bool changed = false;
    // Taken inside the handler of the closed signal, so it tells whether the panel had already
    // left the scene when the report came.
    bool panelGone = false;
};

// The screen on show becomes the panel's parent. The panel is destroyed some time after OK, so a
// caller that looks at it later needs a QPointer. The entry may still be running on return, and
// callers that press keys end it first.
SettingsPanel* openPanel() {
    Screen* screen = AppHarness::shownScreen();
    auto* panel = new SettingsPanel(screen, screen->services().data());
    panel->open();
    return panel;
}

// The row is a child name such as "stnSiz" and must exist in the panel, since the chained lookups
// are not checked.
Node* arrow(SettingsPanel* panel, const QString& row, bool right) {
    return panel->child(row)->child(right ? QStringLiteral("btnR") : QStringLiteral("btnL"));
}

// The value node has a layer for each state, and its state is the interface language, so reading
// the current state's layer gives the text in that language. A layer that is no text field gives a
// marker, which makes the comparison fail with a readable value.
QString shown(SettingsPanel* panel, const QString& row) {
    Node* set = panel->child(row)->child(QStringLiteral("txtSet"));
    auto* field = qobject_cast<TextField*>(set->stateLayer(set->state())->toGraphicsObject());
    return field ? field->text() : QStringLiteral("<no field>");
}

// Searches the QObject tree below the key and gives null if there is no action in it.
PressAction* actionOf(Node* key) {
    return key->QObject::findChild<PressAction*>();
}

// A tap as a finger makes it, then the wait until the key has acted.
bool tapAndWait(Node* key) {
    auto* action = actionOf(key);
    if (!action)
        return false;
    // The spy has to be in place before the tap, or an early signal would be lost.
    QSignalSpy triggered(action, &PressAction::triggered);
    AppHarness::tap(key);
    // Only a signal that arrives during the wait counts, so this relies on the key acting later,
    // from the event loop.
    return triggered.wait(2000);
}

// "stnSiz:R" -> the right arrow of the size row.
bool pressAll(SettingsPanel* panel, const QStringList& presses) {
    // Each press is waited for before the next one starts, so the steps add up in order. The first
    // key that fails to act ends the run with false, and an empty list succeeds at once. Any
    // direction other than "R" is taken as left.
    for (const QString& p : presses) {
        const QStringList parts = p.split(u':');
        if (!tapAndWait(arrow(panel, parts.at(0), parts.at(1) == QLatin1String("R"))))
            return false;
    }
    return true;
}
} // namespace

class TstSettings : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. The pattern is dropped when a
    // test function ends, so it has to be set anew every time.
    void init() {
        // Every entry gets all of its parts: a missing one fails the test.
        QTest::failOnWarning(QRegularExpression("lacks a part"));
    }

    void stepping_data() {
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("to");
        // The three flags stand for readers 3, 4 and 5 in that order, so (false, true, false)
        // makes only reader 4 ready. Readers 1 and 2 can be reached whatever the flags are.
        const QByteArray shippedFlags = panels::wordsWithReady(false, false, false);
        const QByteArray r34 = panels::wordsWithReady(true, true, false);
        const QByteArray r4 = panels::wordsWithReady(false, true, false);
        const QByteArray r5 = panels::wordsWithReady(false, false, true);
        const QByteArray all = panels::wordsWithReady(true, true, true);

        // Sizes form the ring s, m, l: right from m gives l, and right from l starts again at s.
        QTest::addRow("size right from l wraps") << shippedFlags << "stnSiz"
                                                 << "l" << true << "s";
        QTest::addRow("size left from s wraps") << shippedFlags << "stnSiz"
                                                << "s" << false << "l";
        QTest::addRow("size right from m") << shippedFlags << "stnSiz"
                                           << "m" << true << "l";
        QTest::addRow("reciter right from 3 wraps") << shippedFlags << "stnQry"
                                                    << "3" << true << "1";
        QTest::addRow("reciter left from 1 wraps") << shippedFlags << "stnQry"
                                                   << "1" << false << "3";
        // There are only two audio modes, so either arrow swaps con and pge.
        QTest::addRow("audio right") << shippedFlags << "stnAud"
                                     << "con" << true << "pge";
        QTest::addRow("audio left") << shippedFlags << "stnAud"
                                    << "con" << false << "pge";
        QTest::addRow("audio back") << shippedFlags << "stnAud"
                                    << "pge" << false << "con";

        // With 3, 4 and 5 not ready the ring is just 1 and 2, and both arrows lead to the other
        // reader.
        QTest::addRow("shipped: right from 1") << shippedFlags << "stnFar"
                                               << "1" << true << "2";
        QTest::addRow("shipped: right from 2") << shippedFlags << "stnFar"
                                               << "2" << true << "1";
        QTest::addRow("shipped: left from 1") << shippedFlags << "stnFar"
                                              << "1" << false << "2";
        QTest::addRow("shipped: left from 2") << shippedFlags << "stnFar"
                                              << "2" << false << "1";

        // Reader 5 is the gap here: right from 4 goes on to 1, and left from 1 lands on 4.
        QTest::addRow("3,4 ready: right from 3") << r34 << "stnFar"
                                                 << "3" << true << "4";
        QTest::addRow("3,4 ready: right from 4") << r34 << "stnFar"
                                                 << "4" << true << "1";
        QTest::addRow("3,4 ready: left from 1") << r34 << "stnFar"
                                                << "1" << false << "4";
        QTest::addRow("3,4 ready: left from 4") << r34 << "stnFar"
                                                << "4" << false << "3";

        // The two directions differ when there is a gap below a ready reader. Right from 2 meets
        // reader 3, which is not ready, and goes to 1 even though 4 is ready. Left from 1 does
        // reach 4.
        QTest::addRow("4 ready: right from 2") << r4 << "stnFar"
                                               << "2" << true << "1";
        QTest::addRow("4 ready: left from 1") << r4 << "stnFar"
                                              << "1" << false << "4";
        // Reader 3 has no recordings: the step down passes over it.
        QTest::addRow("4 ready: left from 4 skips 3") << r4 << "stnFar"
                                                      << "4" << false << "2";

        // The same gap rule with two readers missing: left from 1 gives 5, and left from 5 passes
        // 4 and 3 to reach 2.
        QTest::addRow("5 ready: left from 1") << r5 << "stnFar"
                                              << "1" << false << "5";
        QTest::addRow("5 ready: left from 5 skips 4 and 3") << r5 << "stnFar"
                                                            << "5" << false << "2";
        QTest::addRow("all ready: right from 4") << all << "stnFar"
                                                 << "4" << true << "5";
        QTest::addRow("all ready: right from 5 wraps") << all << "stnFar"
                                                       << "5" << true << "1";
        QTest::addRow("all ready: left from 3") << all << "stnFar"
                                                << "3" << false << "2";

        // A value that is not in the row's list comes back unchanged instead of being reset to a
        // default. That holds for "02" too, which must not be taken for reader 2, and for the
        // empty string.
        QTest::addRow("size outside the list stays") << shippedFlags << "stnSiz"
                                                     << "xl" << true << "xl";
        QTest::addRow("reader outside the list stays") << all << "stnFar"
                                                       << "7" << false << "7";
        QTest::addRow("reader not a plain number stays") << all << "stnFar"
                                                         << "02" << true << "02";
        QTest::addRow("audio outside the list stays") << shippedFlags << "stnAud"
                                                      << "" << true << "";
    }
    // The step is a static function of the document, row, value and direction, so neither a panel
    // nor a running application is needed.
    void stepping() {
        QFETCH(QByteArray, words);
        QFETCH(QString, row);
        QFETCH(QString, from);
        QFETCH(bool, right);
        QFETCH(QString, to);
        XmlDoc xml;
        QVERIFY(xml.parse(words));
        QCOMPARE(SettingsPanel::stepped(xml, row, from, right), to);
    }

    void readyComparesWithYesExactly() {
        QByteArray words = panels::wordsWithReady(true, true, true);
        // The search text spans the line break, the indent and the closing tag, which ties the
        // change to reader 4 alone. If the layout made by the helper changes, nothing is replaced,
        // reader 4 stays ready and the check on it fails.
        words.replace("<ready>yes</ready>\n            </stn_4>",
                      "<ready>Yes</ready>\n            </stn_4>");
        XmlDoc xml;
        QVERIFY(xml.parse(words));
        // Readers 3 and 5 keep the plain "yes" and show that the document is otherwise intact.
        QVERIFY(SettingsPanel::ready(xml, 3));
        QVERIFY(!SettingsPanel::ready(xml, 4));
        QVERIFY(SettingsPanel::ready(xml, 5));
    }

    // The settings button's road: open on the current screen, press arrows and OK, then the next
    // save writes what was chosen.
    void choosingThenOk_data() {
        // The changed column is what the closed signal reports, audio is the mode in the settings
        // before OK, and saved is the whole file after the next save. From the start
        // "fa,ar,1,m,1", the reader row alters the third field, size the fourth and reciter the
        // fifth.
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<QByteArray>("saved");
        QTest::addRow("size up") << QStringList{"stnSiz:R"} << true << "con"
                                 << QByteArray("fa,ar,1,l,1");
        // What counts is the net result: m to l and back to m reports no change, even though two
        // keys acted.
        QTest::addRow("size up and back")
            << QStringList{"stnSiz:R", "stnSiz:L"} << false << "con" << QByteArray("fa,ar,1,m,1");
        // The audio mode takes effect in the settings, but it is neither reported as a change nor
        // written to the file.
        QTest::addRow("audio mode only")
            << QStringList{"stnAud:L"} << false << "pge" << QByteArray("fa,ar,1,m,1");
        QTest::addRow("reciter wraps down")
            << QStringList{"stnQry:L"} << true << "con" << QByteArray("fa,ar,1,m,3");
        // The reader goes from 1 to 2 and the size from m to s, so the third and fourth fields
        // both differ. The audio step adds nothing to the file.
        QTest::addRow("reader and size") << QStringList{"stnFar:R", "stnSiz:L", "stnAud:R"} << true
                                         << "pge" << QByteArray("fa,ar,2,s,1");
        QTest::addRow("nothing") << QStringList{} << false << "con" << QByteArray("fa,ar,1,m,1");
    }
    void choosingThenOk() {
        QFETCH(QStringList, presses);
        QFETCH(bool, changed);
        QFETCH(QString, audio);
        QFETCH(QByteArray, saved);

        AppHarness run;
        QVERIFY(panels::openHome(run));
        Screen* home = run.screen();
        SettingsPanel* panel = openPanel();
        QCOMPARE(panel->parentItem(), home);
        // Keys are inactive during the entry, and a press would only end it, so the first arrow
        // press would otherwise be lost.
        panels::finishEntry(panel);
        QVERIFY(pressAll(panel, presses));
        // Checked before OK: the arrows change the live settings straight away, and OK is not what
        // applies them.
        QCOMPARE(AppHarness::current().settings().audioMode, audio);

        Result result;
        // The handler and the later checks may run when the panel is already destroyed, and this
        // pointer then turns null instead of dangling.
        QPointer<SettingsPanel> watched(panel);
        connect(panel, &SettingsPanel::closed, this, [&](bool reported) {
            ++result.count;
            result.changed = reported;
            // Either being destroyed or being out of the scene counts as gone, since the object
            // may live on for a while after it is taken off the screen.
            result.panelGone = !watched || !watched->scene();
        });
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnOk"))));
        QCOMPARE(result.count, 1);
        QCOMPARE(result.changed, changed);
        QVERIFY(result.panelGone);
        // The panel writes nothing itself: the first-start file stands until the next save.
        QCOMPARE(run.storage().read(QStringLiteral("MV4_0/stn.txt")), QByteArray("fa,ar,1,m,1"));
        // Emitting the signal by hand runs the handlers that save when the application goes to the
        // background, without any help from the window system.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QCOMPARE(run.storage().read(QStringLiteral("MV4_0/stn.txt")), saved);
        // The panel object is deleted later from the event loop, so this keeps polling. The count
        // is then checked again to show that destruction brings no second report.
        QTRY_VERIFY(watched.isNull());
        QCOMPARE(result.count, 1);
    }

    // Through the real panel, with words.xml updated in storage as a data update leaves it.
    void readersWithoutRecordingsCannotBeChosen_data() {
        // The seen column holds one shown text for each press, in the same order.
        QTest::addColumn<QByteArray>("words");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QStringList>("seen");
        QTest::addRow("shipped flags, right") << panels::wordsWithReady(false, false, false)
                                              << QStringList{"stnFar:R", "stnFar:R", "stnFar:R"}
                                              << QStringList{"Reader 2", "Reader 1", "Reader 2"};
        QTest::addRow("shipped flags, left")
            << panels::wordsWithReady(false, false, false) << QStringList{"stnFar:L", "stnFar:L"}
            << QStringList{"Reader 2", "Reader 1"};
        // Traced from reader 1: left gives 4, left passes 3 and gives 2, right meets 3 and gives
        // 1, right gives 2.
        QTest::addRow("only 4 ready")
            << panels::wordsWithReady(false, true, false)
            << QStringList{"stnFar:L", "stnFar:L", "stnFar:R", "stnFar:R"}
            << QStringList{"Reader 4", "Reader 2", "Reader 1", "Reader 2"};
    }
    void readersWithoutRecordingsCannotBeChosen() {
        QFETCH(QByteArray, words);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, seen);
        AppHarness run;
        // Written before home opens, so that the data handed to the panel carries these flags.
        run.storage().write(QStringLiteral("MV4_0/dta/words.xml"), words);
        QVERIFY(panels::openHome(run));
        // The expected texts are the English ones, so the language is set before the panel is
        // built.
        AppHarness::current().settings().language = QStringLiteral("en");
        SettingsPanel* panel = openPanel();
        panels::finishEntry(panel);
        QCOMPARE(shown(panel, SettingsPanel::FAR), QStringLiteral("Reader 1"));
        QStringList got;
        // Pressing one key at a time lets the text be read after every step, so a panel that only
        // ends on the right reader does not pass.
        for (const QString& p : presses) {
            QVERIFY(pressAll(panel, {p}));
            got << shown(panel, SettingsPanel::FAR);
        }
        QCOMPARE(got, seen);
    }

    // Pairs the stored code of a value with the text a user sees for it, in both languages, for
    // all four rows.
    void rowsSpeakTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("en size") << "en"
                                 << "stnSiz"
                                 << "l"
                                 << "Large";
        QTest::addRow("fa size") << "fa"
                                 << "stnSiz"
                                 << "s"
                                 << "کوچک";
        QTest::addRow("en reader") << "en"
                                   << "stnFar"
                                   << "2"
                                   << "Reader 2";
        QTest::addRow("fa reader") << "fa"
                                   << "stnFar"
                                   << "1"
                                   << "روخوان 1";
        QTest::addRow("en reciter") << "en"
                                    << "stnQry"
                                    << "2"
                                    << "Mohamed Siddiq al-Minshawi";
        QTest::addRow("fa reciter") << "fa"
                                    << "stnQry"
                                    << "3"
                                    << "محمود خلیل حصری";
        QTest::addRow("en audio") << "en"
                                  << "stnAud"
                                  << "pge"
                                  << "Single Page";
        QTest::addRow("fa audio") << "fa"
                                  << "stnAud"
                                  << "con"
                                  << "پیوسته";
    }
    void rowsSpeakTheInterfaceLanguage() {
        QFETCH(QString, lng);
        QFETCH(QString, row);
        QFETCH(QString, value);
        QFETCH(QString, text);
        AppHarness run;
        QVERIFY(panels::openHome(run));
        AppHarness::current().settings().language = lng;
        // Only the row under test takes the new value; the other settings are assigned back to
        // themselves. All of this comes before the panel is built, which reads its starting values
        // from them.
        AppHarness::current().settings().textSize =
            row == SettingsPanel::SIZ ? value : AppHarness::current().settings().textSize;
        AppHarness::current().settings().persianReader =
            row == SettingsPanel::FAR ? value : AppHarness::current().settings().persianReader;
        AppHarness::current().settings().reciter =
            row == SettingsPanel::QRY ? value : AppHarness::current().settings().reciter;
        AppHarness::current().settings().audioMode =
            row == SettingsPanel::AUD ? value : AppHarness::current().settings().audioMode;
        SettingsPanel* panel = openPanel();
        // The title and the value are separate nodes, so each must have switched to the language.
        // No key is pressed in this test, so the entry need not be ended.
        QCOMPARE(panel->child(row)->child(QStringLiteral("ttl"))->state(), lng);
        QCOMPARE(panel->child(row)->child(QStringLiteral("txtSet"))->state(), lng);
        QCOMPARE(shown(panel, row), text);
    }

    void pressLookFollowsTheFinger() {
        AppHarness run;
        QVERIFY(panels::openHome(run));
        SettingsPanel* panel = openPanel();
        panels::finishEntry(panel);
        // One mask serves the keys of the panel, and its state names the key that looks pressed:
        // "s3_R" for the right arrow of the reciter row, "none" for no key.
        Node* mask = panel->child(QStringLiteral("btnMsk"));
        Node* right = arrow(panel, SettingsPanel::QRY, true);
        auto* action = actionOf(right);
        QSignalSpy triggered(action, &PressAction::triggered);

        AppHarness::press(right);
        QCOMPARE(mask->state(), QStringLiteral("s3_R"));
        // The finger slides off the key: the look goes, and the key acts all the same.
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        // A point up and to the left of the key's own origin, turned into scene coordinates.
        const QPointF away = right->mapToScene(QPointF(-60, -60));
        move.setScenePos(away);
        // The event goes straight to the scene without a view to fill it in, so the scene
        // position, the local position and the held button are all set by hand. The scene passes
        // the move on to the item that took the press.
        move.setPos(right->mapFromScene(away));
        move.setButtons(Qt::LeftButton);
        QApplication::sendEvent(right->scene(), &move);
        QCOMPARE(mask->state(), QStringLiteral("none"));
        // No release is sent, so the action comes from the press alone, and leaving the key does
        // not cancel it. The reciter steps from 1 to 2.
        QVERIFY(triggered.wait(2000));
        QCOMPARE(AppHarness::current().settings().reciter, QStringLiteral("2"));
        // The mask never takes a press itself.
        QCOMPARE(mask->acceptedMouseButtons(), Qt::NoButton);
    }

    void openedByTheHomeSettingsButton() {
        AppHarness run;
        QVERIFY(panels::openHome(run));
        Screen* home = run.screen();
        AppHarness::tap(home->child(QStringLiteral("btnStn")));
        // The button acts with a delay, so the panel is looked for until it appears.
        QTRY_VERIFY(home->findChild<SettingsPanel>(QStringLiteral("appStn")));
        auto* panel = home->findChild<SettingsPanel>(QStringLiteral("appStn"));
        QCOMPARE(panel->pos(), QPointF(0, 0));
        // Compared in scene coordinates, so the panel must cover the whole screen and not just
        // start at its corner.
        QCOMPARE(panel->mapRectToScene(panel->boundingRect()),
                 home->mapRectToScene(home->boundingRect()));
        panels::finishEntry(panel);
        // Steps the size from m to s, which is why the closed signal must carry true below.
        QVERIFY(tapAndWait(arrow(panel, SettingsPanel::SIZ, false)));
        QCOMPARE(AppHarness::current().settings().textSize, QStringLiteral("s"));
        QSignalSpy closed(panel, &SettingsPanel::closed);
        QVERIFY(tapAndWait(panel->child(QStringLiteral("btnOk"))));
        // Once the OK key has acted the panel must no longer be found under home, without waiting
        // for a later deletion.
        QVERIFY(!home->findChild<SettingsPanel>(QStringLiteral("appStn")));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
        // Home is as it was and opens a new panel, this time at once.
        AppHarness::tap(home->child(QStringLiteral("btnStn")));
        QTRY_VERIFY(home->findChild<SettingsPanel>(QStringLiteral("appStn")));
        // No entry timeline means no animation, because the first panel has already had its entry.
        QVERIFY(!panels::entryOf(home->findChild<SettingsPanel>(QStringLiteral("appStn"))));
    }

    void firstEntryAnimatedLaterOnesAtOnce() {
        AppHarness run;
        QVERIFY(panels::openHome(run));
        QCOMPARE(AppHarness::current().durations().settings, EntryAnimations::DEFAULT_DURATION);

        SettingsPanel* first = openPanel();
        // The timeline may be deleted once it ends, hence the guarded pointer and the later check
        // that accepts either a null or a finished entry.
        QPointer<Timeline> entry = panels::entryOf(first);
        QVERIFY(entry);
        QVERIFY(entry->duration() > 2000);
        // Halfway through an entry of more than two seconds leaves enough time for the checks
        // below to run before it could end by itself.
        entry->setCurrentTime(entry->duration() / 2);
        Node* key = arrow(first, SettingsPanel::SIZ, true);
        QVERIFY(!actionOf(key)->isActive());
        // A press while it enters brings the entry to its end, and the key does nothing.
        const QString size = AppHarness::current().settings().textSize;
        QSignalSpy acted(actionOf(key), &PressAction::triggered);
        AppHarness::press(key);
        QVERIFY(!entry || entry->isFinished());
        // Ending the entry sets the shared duration to zero, and this is what makes later panels
        // appear at once.
        QCOMPARE(AppHarness::current().durations().settings, 0.0);
        QVERIFY(actionOf(key)->isActive());
        // The keys are active now, but the press that ended the entry must not leave a key looking
        // pressed.
        QCOMPARE(first->child(QStringLiteral("btnMsk"))->state(), QStringLiteral("none"));
        AppHarness::release(key);
        QVERIFY(!actionOf(key)->isPending());
        // The wait is meant to run out: a false result shows that no late action follows the
        // release.
        QVERIFY(!acted.wait(150));
        QCOMPARE(AppHarness::current().settings().textSize, size);
        QVERIFY(tapAndWait(first->child(QStringLiteral("btnOk"))));

        SettingsPanel* second = openPanel();
        QVERIFY(!panels::entryOf(second));
        // The key works without ending an entry first, and the size goes from m to l, which also
        // shows that the swallowed press left it at m.
        QVERIFY(tapAndWait(arrow(second, SettingsPanel::SIZ, true)));
        QCOMPARE(AppHarness::current().settings().textSize, QStringLiteral("l"));
    }
};

// Supplies main with an application object and runs the test class. The moc file is included after
// it because a Q_OBJECT class defined in a source file needs its generated code in the same unit.
QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
