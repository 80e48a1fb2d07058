/*
 * Exercises the number keypad: what may be typed, how OK reports the entry, how the entry
 * animation behaves and who receives the number. A small Surface with its own services stands in
 * for the running program, and most cases open a Keypad on it and type through typeKeys, which
 * waits for each key to act. Cases about timing tap the keys directly instead, because a key acts
 * a moment after its release. The entry duration kept by the shell is shared by successive
 * keypads, which the animation case depends on.
 */
#include "AppHarness.h"

#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadKey.h"
#include "interface/keypad/KeypadWait.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "platform/Node.h"
#include "platform/TextField.h"
#include "platform/Timeline.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QtTest>

namespace {
// A bare screen on a scene, with its own services: the keypad needs nothing else.
struct Surface {
    // Must stay the first member, since the shell and the container are built from it. Members are
    // destroyed in reverse, so the scene takes down its items while the services still exist.
    Services services;
    QGraphicsScene scene{0, 0, 600, 1000};
    Shell* shell = new Shell(services);
    Screen* container = new Screen(QStringLiteral("hme"), services);
    // Most cases are about the keys; the entry animation has its own case.
    explicit Surface(qreal keypadEntry = 0) {
        // Set before any keypad opens. With 0 the keypad is at rest and its keys answer from the
        // first tap.
        shell->durations().keypad = keypadEntry;
        scene.addItem(shell);
        container->setSize({600, 1000});
        shell->addScreen(container);
    }
};

// Every number the watched keypads reported (an empty entry reports none).
struct Reports {
    QList<int> numbers;
    // The closed signal carries 0 for an empty entry, which is filtered out here. Cases that care
    // about the signal itself use their own spy.
    void watch(Keypad* kbd) {
        QObject::connect(kbd, &Keypad::closed, kbd, [this](int number) {
            if (number != 0)
                numbers << number;
        });
    }
};

// The entry text is the first child item of resMc. The result is null if there is no child or the
// first one is not a text field.
TextField* entryField(Keypad* kbd) {
    const auto items = kbd->child(QStringLiteral("resMc"))->childItems();
    return items.isEmpty() ? nullptr : qobject_cast<TextField*>(items.first()->toGraphicsObject());
}

// Taps the keys named by the characters: digits, 'c' for clear, 'k' for OK, waiting for each
// key's action, as a finger does.
void typeKeys(Keypad* kbd, const QString& keys) {
    for (const QChar k : keys) {
        // Digits map straight to key names, so "12c" taps btn1, btn2 and then btnClr.
        QString name = QStringLiteral("btn") + k;
        if (k == QLatin1Char('c'))
            name = QStringLiteral("btnClr");
        else if (k == QLatin1Char('k'))
            name = QStringLiteral("btnOk");
        // Each key acts 100 ms after its release.
        Node* key = kbd->child(name);
        QSignalSpy acted(qobject_cast<KeypadKey*>(key), &KeypadKey::acted);
        AppHarness::tap(key);
        // Waiting here lets each key take effect before the next is tapped. A failed check leaves
        // only this helper, so the calling test is marked as failed but runs on.
        QVERIFY(acted.wait(5000));
    }
}
} // namespace

class TstNumKbd : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Every entry gets all of its parts: a missing one fails the test.
        QTest::failOnWarning(QRegularExpression("lacks a part"));
    }

    void entryRules_data() {
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // The maximum is checked as digits arrive, not at OK: a digit that takes the number above
        // it empties the whole entry instead of being refused.
        QTest::addRow("above the maximum clears") << 7 << "8"
                                                  << "";
        QTest::addRow("the maximum itself") << 7 << "7"
                                            << "7";
        QTest::addRow("fifth digit too many for 604") << 604 << "605"
                                                      << "";
        QTest::addRow("604 fits") << 604 << "604"
                                  << "604";
        // A leading 0 is not kept, so "05" in the next row shows 5 and not 05.
        QTest::addRow("a first 0 stays empty") << 604 << "0"
                                               << "";
        QTest::addRow("0 then 5") << 604 << "05"
                                  << "5";
        QTest::addRow("clear drops the last digit") << 604 << "12c"
                                                    << "1";
        // The first two clears remove 2 and then 1. The third finds an empty entry and must leave
        // it empty.
        QTest::addRow("clear down to empty and beyond") << 604 << "12ccc"
                                                        << "";
        QTest::addRow("typing after a clear") << 286 << "29c8"
                                              << "28";
        // With a maximum of 286, 2 and 28 fit, 287 is too large and clears the entry, and the 5
        // starts a new number.
        QTest::addRow("cleared entry starts again") << 286 << "2875"
                                                    << "5";
    }
    void entryRules() {
        QFETCH(int, max);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Surface stage;
        auto* kbd = new Keypad(stage.container, QStringLiteral("t"), 0, 1, max);
        kbd->open();
        typeKeys(kbd, keys);
        QCOMPARE(entryField(kbd)->text(), shown);
        // An empty entry counts as 0, which no typed number can be, since a 0 alone is not kept.
        QCOMPARE(kbd->res(), shown.isEmpty() ? 0 : shown.toInt());
    }

    void okReportsOnceAfterLeaving_data() {
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("reported");
        QTest::addRow("7 of 7") << 7 << "7k" << QList<int>{7};
        QTest::addRow("604 of 604") << 604 << "604k" << QList<int>{604};
        QTest::addRow("empty entry") << 604 << "k" << QList<int>{};
        // 30 fits under 286 but 300 does not, so the entry is already empty when OK is tapped and
        // the keypad closes without a number.
        QTest::addRow("cleared by the maximum") << 286 << "300k" << QList<int>{};
    }
    void okReportsOnceAfterLeaving() {
        QFETCH(int, max);
        QFETCH(QString, keys);
        QFETCH(QList<int>, reported);
        Surface stage;
        Reports reports;
        QPointer<Keypad> kbd = new Keypad(stage.container, QStringLiteral("t"), 0, 1, max);
        reports.watch(kbd);
        QSignalSpy closed(kbd.data(), &Keypad::closed);
        bool sentOnScreen = false;
        // Looks at the keypad at the moment the signal is sent. It must have left both its parent
        // and the scene by then, so a receiver can open something else in its place.
        connect(kbd, &Keypad::closed, this,
                [&] { sentOnScreen = kbd && (kbd->parentItem() || kbd->scene()); });
        kbd->open();
        typeKeys(kbd, keys);
        QTRY_COMPARE(closed.size(), 1);
        // For the rows without a number the default 0 is expected, so the signal is still sent
        // once for an empty entry.
        QCOMPARE(closed.first().first().toInt(), reported.value(0, 0));
        QCOMPARE(reports.numbers, reported);
        QVERIFY(!sentOnScreen);
        // The keypad deletes itself after reporting, which may take a few turns of the event loop.
        QTRY_VERIFY(kbd.isNull());
    }

    // The second tap on the 1 comes before the first has acted. A key that merely restarted its
    // delay would lose a digit and give 12 in place of 112.
    void twoQuickTapsEnterTwoDigits() {
        Surface stage;
        auto* kbd = new Keypad(stage.container, QStringLiteral("t"), 0, 1, 604);
        kbd->open();
        auto* one = kbd->child<KeypadKey>(QStringLiteral("btn1"));
        auto* two = kbd->child<KeypadKey>(QStringLiteral("btn2"));
        QSignalSpy ones(one, &KeypadKey::acted);
        QSignalSpy twos(two, &KeypadKey::acted);
        // Released well within 100 ms of each other: each release still counts, in its order.
        AppHarness::tap(one);
        AppHarness::tap(one);
        AppHarness::tap(two);
        QTRY_COMPARE(ones.size() + twos.size(), 3);
        QCOMPARE(entryField(kbd)->text(), QStringLiteral("112"));
    }

    void okReleasedTwiceClosesOnce() {
        Surface stage;
        Reports reports;
        auto* kbd = new Keypad(stage.container, QStringLiteral("t"), 0, 1, 604);
        reports.watch(kbd);
        QSignalSpy closed(kbd, &Keypad::closed);
        kbd->open();
        typeKeys(kbd, QStringLiteral("42"));
        Node* ok = kbd->child(QStringLiteral("btnOk"));
        // Both taps are done before the first acts, so the second OK is already pending when the
        // keypad closes.
        AppHarness::tap(ok);
        AppHarness::tap(ok);
        QTRY_COMPARE(closed.size(), 1);
        // 150 ms outlasts the 100 ms delay of a key, so a second report would have shown itself by
        // then.
        QVERIFY(!closed.wait(150));
        QCOMPARE(reports.numbers, QList<int>{42});
    }

    // The highlight and the entry are separate: leaving the key ends its highlight in btnMsk, yet
    // the release still counts for the key that was pressed.
    void slidingOffAKeyStillEntersIt() {
        Surface stage;
        auto* kbd = new Keypad(stage.container, QStringLiteral("t"), 0, 1, 604);
        kbd->open();
        Node* key = kbd->child(QStringLiteral("btn3"));
        const QPointF centre = key->mapToScene(key->boundingRect().center());
        sendMouse(&stage.scene, QEvent::GraphicsSceneMousePress, centre);
        QCOMPARE(kbd->child(QStringLiteral("btnMsk"))->state(), QStringLiteral("btn3"));
        sendMouse(&stage.scene, QEvent::GraphicsSceneMouseMove, centre + QPointF(0, 200));
        QCOMPARE(kbd->child(QStringLiteral("btnMsk"))->state(), QStringLiteral("none"));
        sendMouse(&stage.scene, QEvent::GraphicsSceneMouseRelease, centre + QPointF(0, 200));
        QTRY_COMPARE(entryField(kbd)->text(), QStringLiteral("3"));
    }

    void firstKeypadAnimatesAndLaterOnesDoNot() {
        Surface stage(EntryDurations::FIRST);
        Reports reports;
        auto* first = new Keypad(stage.container, QStringLiteral("t"), 0, 1, 604);
        reports.watch(first);
        first->open();
        // The entry may delete its timeline when it ends, so a guarded pointer is used and the
        // later check accepts either a deleted or a finished one.
        QPointer<Timeline> timeline = first->QObject::findChild<Timeline*>();
        QVERIFY(timeline);
        // Mid-entry the tiles are still on their way.
        timeline->setCurrentTime(timeline->duration() / 2);
        const QPointF centre = first->child(QStringLiteral("g5"))->pos();
        QVERIFY(first->child(QStringLiteral("g7"))->pos() - centre != QPointF(-143, -132));
        // A press brings the entry to its end at once; the key pressed enters nothing.
        QSignalSpy acted(first->child<KeypadKey>(QStringLiteral("btn5")), &KeypadKey::acted);
        AppHarness::tap(first->child(QStringLiteral("btn5")));
        QVERIFY(!timeline || timeline->isFinished());
        // Ending the first entry sets the shared duration to 0, which is why the second keypad
        // below opens at rest.
        QCOMPARE(stage.shell->durations().keypad, 0.0);
        // At rest the tiles form the 3 by 3 grid around the centre tile.
        QCOMPARE(first->child(QStringLiteral("g7"))->pos() - centre, QPointF(-143, -132));
        QCOMPARE(first->child(QStringLiteral("g3"))->pos() - centre, QPointF(143, 132));
        QCOMPARE(first->child(QStringLiteral("g4"))->pos() - centre, QPointF(-143, 0));
        QCOMPARE(first->child(QStringLiteral("btn1"))->opacity(), 1.0);
        // The wait is longer than the key's 100 ms delay, so it shows that the tap was used up by
        // ending the entry and is not merely late.
        QVERIFY(!acted.wait(150));
        QCOMPARE(first->res(), 0);
        // Every digit typed after it counts.
        typeKeys(first, QStringLiteral("604k"));
        QCOMPARE(reports.numbers, QList<int>{604});

        auto* second = new Keypad(stage.container, QStringLiteral("t"), 0, 1, 604);
        reports.watch(second);
        second->open();
        // Already at rest, and the keys answer at once: the first press too.
        const QPointF centre2 = second->child(QStringLiteral("g5"))->pos();
        QCOMPARE(second->child(QStringLiteral("g9"))->pos() - centre2, QPointF(143, -132));
        typeKeys(second, QStringLiteral("9k"));
        QCOMPARE(reports.numbers, (QList<int>{604, 9}));
    }

    void digitKeysFollowTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("lng");
        QTest::addRow("fa") << "fa";
        QTest::addRow("en") << "en";
    }
    // The language is set before the keypad is built, and all ten digit keys must show the layer
    // of that language.
    void digitKeysFollowTheInterfaceLanguage() {
        QFETCH(QString, lng);
        Surface stage;
        stage.services.settings().language = lng;
        auto* kbd = new Keypad(stage.container, QStringLiteral("t"), 0, 1, 604);
        kbd->open();
        for (int d = 0; d <= 9; ++d)
            QCOMPARE(kbd->child(QStringLiteral("btn%1").arg(d))->state(), lng);
        // The keypad stands on top of everything the container holds.
        QCOMPARE(kbd->parentItem(), stage.container);
        // A graphics item's stacking value is 0 unless set, so anything above that puts the keypad
        // over plain siblings, whatever the order they were added in.
        QVERIFY(kbd->zValue() > 0);
    }

    // Each opener has its own KeypadWait. The first one's keypad closes empty, which must end its
    // wait, or the number typed into the second keypad could still reach the first opener.
    void onlyTheOpenerOfAKeypadAppliesItsNumber() {
        Surface stage;
        KeypadWait first;
        KeypadWait second;
        QList<int> firstGot;
        QList<int> secondGot;
        QSignalSpy firstEmpty(&first, &KeypadWait::closedEmpty);

        auto* a = new Keypad(stage.container, QStringLiteral("a"), 0, 1, 604);
        first.open(a, [&](int n) { firstGot << n; });
        typeKeys(a, QStringLiteral("k"));
        // An empty close is told through closedEmpty, and the callback given to open is not
        // called.
        QTRY_COMPARE(firstEmpty.size(), 1);
        QVERIFY(!first.isWaiting());

        auto* b = new Keypad(stage.container, QStringLiteral("b"), 0, 1, 604);
        second.open(b, [&](int n) { secondGot << n; });
        typeKeys(b, QStringLiteral("50k"));
        QTRY_COMPARE(secondGot, QList<int>{50});
        QVERIFY(firstGot.isEmpty());
        QVERIFY(!second.isWaiting());
    }
};

QTEST_MAIN(TstNumKbd)
#include "tst_numkbd.moc"
