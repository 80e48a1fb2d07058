/*
 * Checks how a button reacts to being pressed: its look in a shared layer changes at once, while
 * its action normally runs a short time after release. The test functions build a fresh Fixture, a
 * small scene with a mask layer and two buttons, and send it mouse events directly, without a
 * window. They then read the mask's state for the look and a counter for the action. The last test
 * moves the same node tree onto a real Stage to cover the path from window input to the action.
 * Because the action is delayed, a check that nothing ran has to wait longer than the delay first.
 */
#include "platform/Node.h"
#include "platform/PressAction.h"
#include "platform/Stage.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPointer>
#include <QtTest>

namespace {

// Scene coordinates, so the result stays right for a button nested in the footer or a panel. For
// ok that is (0, 900) + (250, 0) + (50, 40) = (300, 940).
QPointF centreOf(Node* n) {
    return n->mapToScene(n->boundingRect().center());
}

// A screen with a pressed-look layer and two buttons, as the screens lay them out.
struct Fixture {
    QGraphicsScene scene{0, 0, 600, 1000};
    Node* screen = new Node(QStringLiteral("hme"));
    Node* mask = nullptr;
    Node* ok = nullptr;
    Node* stn = nullptr;
    PressAction* okAction = nullptr;
    int okRuns = 0;
    QElapsedTimer sinceUp;
    // Stays -1 until the action has run, so a missing run cannot pass for a measured delay.
    qint64 ranAfterMs = -1;

    Fixture() {
        scene.addItem(screen);
        mask = screen->add(new Node, QStringLiteral("btnMsk"));
        // The layer's state names match the buttons' node names, which is how pressing btnOk comes
        // to select the state btnOk. "none" is the resting look.
        mask->addState(QStringLiteral("none"));
        mask->addState(QStringLiteral("btnOk"), new Node);
        mask->addState(QStringLiteral("btnStn"), new Node);
        auto* footer = screen->add(new Node, QStringLiteral("ftr"), QPointF(0, 900));
        ok = footer->add(new Node, QStringLiteral("btnOk"), QPointF(250, 0));
        ok->setSize(QSizeF(100, 80));
        stn = footer->add(new Node, QStringLiteral("btnStn"), QPointF(20, 0));
        stn->setSize(QSizeF(80, 80));
        // The callback captures this, so a Fixture must stay at its address while a run may be
        // pending. stn gets no action here; the test that needs one attaches its own.
        okAction = new PressAction(ok, [this] {
            ++okRuns;
            ranAfterMs = sinceUp.elapsed();
        });
        okAction->activate();
    }
    void press(Node* n) { sendMouse(&scene, QEvent::GraphicsSceneMousePress, centreOf(n)); }
    void release(Node* n) {
        // Started before the event is sent, so the measured time includes the whole delay.
        sinceUp.start();
        sendMouse(&scene, QEvent::GraphicsSceneMouseRelease, centreOf(n));
    }
    void moveTo(QPointF at) { sendMouse(&scene, QEvent::GraphicsSceneMouseMove, at); }
};

} // namespace

class TstPressAction : public QObject {
    Q_OBJECT
private slots:
    void releaseRunsTheAction100msLater() {
        Fixture f;
        f.press(f.ok);
        QCOMPARE(f.mask->state(), QStringLiteral("btnOk"));
        QCOMPARE(f.okRuns, 0);
        f.release(f.ok);
        QCOMPARE(f.mask->state(), QStringLiteral("none"));
        QCOMPARE(f.okRuns, 0);
        QVERIFY(f.okAction->isPending());
        QTRY_COMPARE(f.okRuns, 1);
        // A run up to 5 ms early is accepted, as timers are not exact to the millisecond.
        QVERIFY2(f.ranAfterMs >= PressAction::DELAY_MS - 5,
                 qPrintable(QString::number(f.ranAfterMs)));
        // Long enough for a second, unwanted run to show up in the counter.
        QTest::qWait(150);
        QCOMPARE(f.okRuns, 1);
    }

    // The finger sliding off counts as a release; lifting it later does nothing more.
    void leavingCountsAsRelease() {
        Fixture f;
        QSignalSpy triggered(f.okAction, &PressAction::triggered);
        f.press(f.ok);
        // The button is 100 wide, so 10 from its centre is still inside and the look stays; 300 is
        // far beyond the edge at 50.
        f.moveTo(centreOf(f.ok) + QPointF(10, 0));
        QCOMPARE(f.mask->state(), QStringLiteral("btnOk"));
        // No release() here starts the clock, and the callback reads it.
        f.sinceUp.start();
        f.moveTo(centreOf(f.ok) + QPointF(300, 0));
        QCOMPARE(f.mask->state(), QStringLiteral("none"));
        // The action must have run before the late release is sent, so that a second run would be
        // a separate one.
        QVERIFY(triggered.wait(2000));
        sendMouse(&f.scene, QEvent::GraphicsSceneMouseRelease, centreOf(f.ok) + QPointF(300, 0));
        QTest::qWait(150);
        QCOMPARE(f.okRuns, 1);
    }

    // A press taken away before its release (the button hidden under the finger) is called
    // off: the pressed look goes and nothing runs.
    void lostPressIsCalledOff() {
        Fixture f;
        f.press(f.ok);
        QCOMPARE(f.mask->state(), QStringLiteral("btnOk"));
        // Hiding an item makes Qt take the mouse grab from it, so the button gets no release of
        // its own.
        f.ok->setVisible(false);
        QCOMPARE(f.mask->state(), QStringLiteral("none"));
        f.release(f.ok);
        QTest::qWait(150);
        QCOMPARE(f.okRuns, 0);
        // A press that was called off must not block the next one: the same button works again
        // once shown.
        f.ok->setVisible(true);
        f.press(f.ok);
        f.release(f.ok);
        QTRY_COMPARE(f.okRuns, 1);
    }

    // The two ways to be inactive: a new action that was never switched on, and one switched on
    // and off again.
    void inactiveButtonIgnoresPresses_data() {
        QTest::addColumn<bool>("everActive");
        QTest::addRow("never activated") << false;
        QTest::addRow("deactivated") << true;
    }
    void inactiveButtonIgnoresPresses() {
        QFETCH(bool, everActive);
        Fixture f;
        int runs = 0;
        auto* action = new PressAction(f.stn, [&] { ++runs; });
        if (everActive) {
            action->activate();
            action->deactivate();
        }
        QVERIFY(!action->isActive());
        f.press(f.stn);
        QCOMPARE(f.mask->state(), QStringLiteral("none"));
        f.release(f.stn);
        QTest::qWait(150);
        QCOMPARE(runs, 0);
    }

    // Switched off under the finger: the pressed look goes, the press leads nowhere.
    void deactivatedWhilePressed() {
        Fixture f;
        f.press(f.ok);
        // Only the action is switched off; the button stays visible and under the mouse, unlike in
        // the hidden case.
        f.okAction->deactivate();
        QCOMPARE(f.mask->state(), QStringLiteral("none"));
        f.release(f.ok);
        QTest::qWait(150);
        QCOMPARE(f.okRuns, 0);
    }

    // A button whose look the layer lacks still acts; the layer stays as it was.
    void maskWithoutTheButtonsState() {
        Fixture f;
        auto* lng = f.screen->add(new Node, QStringLiteral("btnLng"), QPointF(500, 20));
        lng->setSize(QSizeF(60, 60));
        int runs = 0;
        auto* action = new PressAction(lng, [&] { ++runs; });
        action->activate();
        f.press(lng);
        QCOMPARE(f.mask->state(), QStringLiteral("none"));
        f.release(lng);
        QTRY_COMPARE(runs, 1);
    }

    // The other name a button can borrow for its look, and a panel's own layer over the screen's.
    void maskStateAndNearestLayer() {
        Fixture f;
        f.okAction->setMaskState(QStringLiteral("btnStn"));
        f.press(f.ok);
        QCOMPARE(f.mask->state(), QStringLiteral("btnStn"));
        // Puts the screen's layer back to "none", so the check below can tell that the panel's
        // press left it alone.
        f.release(f.ok);

        auto* panel = f.screen->add(new Node, QStringLiteral("appStn"));
        auto* panelMask = panel->add(new Node, QStringLiteral("btnMsk"));
        panelMask->addState(QStringLiteral("none"));
        panelMask->addState(QStringLiteral("btnOk"), new Node);
        auto* panelOk = panel->add(new Node, QStringLiteral("btnOk"), QPointF(250, 500));
        panelOk->setSize(QSizeF(100, 80));
        auto* action = new PressAction(panelOk, [] {});
        action->activate();
        f.press(panelOk);
        QCOMPARE(panelMask->state(), QStringLiteral("btnOk"));
        QCOMPARE(f.mask->state(), QStringLiteral("none"));
        f.release(panelOk);
        QCOMPARE(panelMask->state(), QStringLiteral("none"));
    }

    void actOnPress() {
        Fixture f;
        auto* nws = f.screen->add(new Node, QStringLiteral("btnNws"), QPointF(20, 20));
        nws->setSize(QSizeF(60, 60));
        int runs = 0;
        auto* action = new PressAction(
            nws, [&] { ++runs; }, PressAction::OnPress);
        action->activate();
        f.press(nws);
        // Checked without returning to the event loop, so the action has to run inside the press
        // itself. The later wait shows that the release adds no second run.
        QCOMPARE(runs, 1);
        QCOMPARE(f.mask->state(), QStringLiteral("none"));
        f.release(nws);
        QTest::qWait(150);
        QCOMPARE(runs, 1);
    }

    void shrinkLookOnPress() {
        Fixture f;
        f.okAction->setShrinkLook(true);
        f.press(f.ok);
        // The dip has to be seen first: the scale is 1.0 before the press too, so the check for
        // 1.0 proves a return only after it. Both come before the release, so the look recovers
        // while the button is still held.
        QTRY_VERIFY(f.ok->scale() < 0.95);
        QCOMPARE(f.ok->transformOriginPoint(), f.ok->boundingRect().center());
        QTRY_COMPARE(f.ok->scale(), 1.0);
        f.release(f.ok);
    }

    // The screen goes away before the action's time: nothing runs, nothing breaks.
    void buttonGoneBeforeTheAction() {
        Fixture f;
        f.press(f.ok);
        f.release(f.ok);
        // Deleting the item also takes it out of the scene, so the scene does not delete it again.
        // The fixture's node pointers dangle from here on; only okRuns may be read.
        delete f.screen;
        QTest::qWait(200);
        QCOMPARE(f.okRuns, 0);
    }

    void handCursorWhileActive() {
        Fixture f;
        QVERIFY(f.ok->hasCursor());
        QCOMPARE(f.ok->cursor().shape(), Qt::PointingHandCursor);
        // Switching off and on again must bring the hand cursor back, not just the first
        // activation.
        f.okAction->deactivate();
        f.okAction->activate();
        QCOMPARE(f.ok->cursor().shape(), Qt::PointingHandCursor);
    }

    // On the real window: a mouse click and a finger tap on the stretched stage.
    void onTheStage_data() {
        QTest::addColumn<bool>("touch");
        QTest::addRow("mouse") << false;
        QTest::addRow("touch") << true;
    }
    void onTheStage() {
        QFETCH(bool, touch);
        Stage stage(QSizeF(600, 1000));
        stage.resize(360, 640);
        auto* f = new Fixture;
        // The screen changes scenes, while the mask and button pointers in the fixture stay valid
        // because the nodes themselves are the same.
        f->scene.removeItem(f->screen);
        stage.setRoot(f->screen);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        // Window events take viewport pixels, not scene units, and the 600 x 1000 stage is shown
        // in 360 x 640.
        const QPoint at = stage.mapFromScene(centreOf(f->ok));
        if (touch) {
            static QPointingDevice* device = QTest::createTouchDevice();
            // The temporary sequence sends its event when it is destroyed at the end of the
            // statement.
            QTest::touchEvent(stage.viewport(), device).press(0, at);
            QTRY_COMPARE(f->mask->state(), QStringLiteral("btnOk"));
            QTest::touchEvent(stage.viewport(), device).release(0, at);
        } else {
            QTest::mousePress(stage.viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(f->mask->state(), QStringLiteral("btnOk"));
            QTest::mouseRelease(stage.viewport(), Qt::LeftButton, {}, at);
        }
        QTRY_COMPARE(f->mask->state(), QStringLiteral("none"));
        QTRY_COMPARE(f->okRuns, 1);
        // A scene deletes the items it still holds, so the screen goes back to the fixture's scene
        // before the fixture is deleted and the stage goes out of scope.
        stage.scene()->removeItem(f->screen);
        f->scene.addItem(f->screen);
        delete f;
    }
};

QTEST_MAIN(TstPressAction)
#include "tst_pressaction.moc"
