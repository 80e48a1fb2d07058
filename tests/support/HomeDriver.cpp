/*
 * Finds the parts of the home screen by object name, sends them presses and releases, and waits
 * for the action a tap should bring. The lookups start from the screen shown now, so they follow a
 * screen change. Apart from home() and keypad(), they need a home screen to be showing, which
 * Run::enter() waits for.
 */
#include "HomeDriver.h"

#include "interface/home/ChapterList.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/LabelButton.h"
#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadKey.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/ScreenKeys.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/TextField.h"
#include "services/StorageFiles.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QtTest>

namespace HomeDriver {

Home::HomeScreen* home() {
    return qobject_cast<Home::HomeScreen*>(AppHarness::shownScreen());
}

Home::ChapterList* list() {
    return home()->child<Home::ChapterList>(QStringLiteral("selChp"));
}

Node* part(const QString& name) {
    return home()->child(name);
}

QString label() {
    return home()->child<Home::LabelButton>(QStringLiteral("txtMc"))->field()->text();
}

void tapRow(int row, qreal dy) {
    auto* scroller = home()->child<ScrollArea>(QStringLiteral("scroller"));
    // Rows count from 1. Row 10 scrolls by 7 heights, which leaves two rows above it, and is
    // pressed half a height below the ninth; rows 1 to 3 need no scroll.
    scroller->scrollTo(qMax(0, (row - 3) * Home::ChapterList::itemHeight));
    Node* content = list()->list();
    const QPointF at(272,
                     (row - 1) * Home::ChapterList::itemHeight + Home::ChapterList::itemHeight / 2);
    QGraphicsScene* scene = content->scene();
    sendMouse(scene, QEvent::GraphicsSceneMousePress, content->mapToScene(at));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, content->mapToScene(at + QPointF(0, dy)));
}

void tapAndWait(Node* button, bool acts) {
    auto* action = button->QObject::findChild<PressAction*>();
    // The spy is attached before the tap so that the delayed trigger can't slip past it.
    QSignalSpy triggered(action, &PressAction::triggered);
    AppHarness::tap(button);
    if (acts) {
        QVERIFY(triggered.wait(5000));
        return;
    }
    // A short look is enough: the action would come due 100 ms after the release.
    QVERIFY(!triggered.wait(250));
}

void tapAndSettle(const QString& name, bool acts) {
    tapAndWait(part(name), acts);
}

Keypad* keypad() {
    // Null without a home screen or without a keypad on it.
    return home() ? home()->findChild<Keypad>(QStringLiteral("numKbd")) : nullptr;
}

void typeOnKeypad(const QString& keys) {
    for (const QChar k : keys) {
        // The keypad is looked up afresh for each key, so one that is gone after the last key
        // fails the test here. "12k" taps btn1, btn2 and btnOk.
        Keypad* kbd = keypad();
        QVERIFY(kbd);
        const QString name = k == QLatin1Char('k')   ? QStringLiteral("btnOk")
                             : k == QLatin1Char('c') ? QStringLiteral("btnClr")
                                                     : QStringLiteral("btn") + k;
        auto* key = kbd->child<KeypadKey>(name);
        QSignalSpy acted(key, &KeypadKey::acted);
        AppHarness::tap(key);
        QVERIFY(acted.wait(5000));
    }
}

Run::Run(const QString& settings) {
    // Stored settings and zero durations have to be in place before start(), which enter() calls.
    if (!settings.isEmpty())
        harness.storage().write(StorageFiles::STN, settings.toUtf8());
    harness.durations().home = 0;
    harness.durations().keypad = 0;
}

bool Run::enter() {
    return harness.start() && harness.waitForScreen(ScreenKeys::HOME) &&
           QTest::qWaitFor([] { return home() && home()->isLive(); }, 10000);
}
} // namespace HomeDriver
