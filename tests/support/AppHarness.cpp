#include "AppHarness.h"

#include "app/App.h"
#include "app/Pth.h"
#include "app/Screen.h"
#include "ast/Dta.h"
#include "ast/Ops.h"
#include "ast/Sel.h"
#include "ast/Services.h"
#include "ast/Stn.h"
#include "Main.h"
#include "platform/Node.h"
#include "platform/RunState.h"
#include "platform/Stage.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QtTest>

AppHarness::AppHarness()
    : m_storage(std::make_unique<TempStorage>()) {
    resetServices();
}

AppHarness::~AppHarness() {
    m_main.reset();
    // Screens and panels removed during the run are deleted on the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetServices();
}

void AppHarness::resetServices() {
    RunState::reset();
    Dta::clear();
    Stn::reset();
    Sel::chpNum = 0;
    Sel::pgeNum = 0;
    Ops::op.clear();
}

bool AppHarness::start(int timeoutMs) {
    m_main = std::make_unique<Main>();
    QSignalSpy started(m_main.get(), &Main::started);
    m_main->start();
    if (started.isEmpty() && !started.wait(timeoutMs))
        return false;
    return Pth::app == m_main->app();
}

bool AppHarness::restart(int timeoutMs) {
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetServices();
    return start(timeoutMs);
}

bool AppHarness::waitForScreen(const QString& key, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (Screen* s = screen(); s && s->objectName() == key)
            return true;
        QTest::qWait(10);
    }
    return false;
}

App* AppHarness::app() const {
    return m_main ? m_main->app() : nullptr;
}

Stage* AppHarness::stage() const {
    return m_main ? m_main->stage() : nullptr;
}

AudPlayer* AppHarness::player() const {
    return m_main ? &m_main->services()->player() : nullptr;
}

Screen* AppHarness::screen() const {
    return Pth::thsPge();
}

namespace {
void sendMouseAt(Node* part, QEvent::Type type) {
    QGraphicsScene* scene = part ? part->scene() : nullptr;
    QVERIFY2(scene, "the part is not on the stage");
    sendMouse(scene, type, part->mapToScene(part->boundingRect().center()));
}
} // namespace

void AppHarness::press(Node* part) {
    sendMouseAt(part, QEvent::GraphicsSceneMousePress);
}

void AppHarness::release(Node* part) {
    sendMouseAt(part, QEvent::GraphicsSceneMouseRelease);
}

void AppHarness::tap(Node* part) {
    press(part);
    release(part);
}
