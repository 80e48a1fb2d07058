#include "HomeDriver.h"

#include "app/_numKbd/KbdKey.h"
#include "app/_numKbd/NumKbd.h"
#include "app/Anm.h"
#include "app/hme/Hme.h"
#include "app/hme/SelChp.h"
#include "app/hme/TxtMc.h"
#include "app/Pge.h"
#include "ast/Fil.h"
#include "platform/PressAction.h"
#include "platform/ScrollArea.h"
#include "platform/TextField.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QtTest>

namespace HomeDriver {

hme::Hme* home() {
    return qobject_cast<hme::Hme*>(AppHarness::shownScreen());
}

hme::SelChp* list() {
    return home()->child<hme::SelChp>(QStringLiteral("selChp"));
}

Node* part(const QString& name) {
    return home()->child(name);
}

QString label() {
    return home()->child<hme::TxtMc>(QStringLiteral("txtMc"))->field()->text();
}

void tapRow(int row, qreal dy) {
    auto* scroller = home()->child<ScrollArea>(QStringLiteral("scroller"));
    scroller->scrollTo(qMax(0, (row - 3) * hme::SelChp::itemHeight));
    Node* content = list()->list();
    const QPointF at(272, (row - 1) * hme::SelChp::itemHeight + hme::SelChp::itemHeight / 2);
    QGraphicsScene* scene = content->scene();
    sendMouse(scene, QEvent::GraphicsSceneMousePress, content->mapToScene(at));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, content->mapToScene(at + QPointF(0, dy)));
}

void tapAndWait(Node* button, bool acts) {
    auto* action = button->QObject::findChild<PressAction*>();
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

NumKbd* keypad() {
    return home() ? home()->findChild<NumKbd>(QStringLiteral("numKbd")) : nullptr;
}

void typeOnKeypad(const QString& keys) {
    for (const QChar k : keys) {
        NumKbd* kbd = keypad();
        QVERIFY(kbd);
        const QString name = k == QLatin1Char('k')   ? QStringLiteral("btnOk")
                             : k == QLatin1Char('c') ? QStringLiteral("btnClr")
                                                     : QStringLiteral("btn") + k;
        auto* key = kbd->child<KbdKey>(name);
        QSignalSpy acted(key, &KbdKey::acted);
        AppHarness::tap(key);
        QVERIFY(acted.wait(5000));
    }
}

Run::Run(const QString& settings) {
    if (!settings.isEmpty())
        harness.storage().write(Fil::STN, settings.toUtf8());
    Anm::HME = 0;
    Anm::KBD = 0;
}

bool Run::enter() {
    return harness.start() && harness.waitForScreen(Pge::P_Hme) &&
           QTest::qWaitFor([] { return home() && home()->isLive(); }, 10000);
}
} // namespace HomeDriver
