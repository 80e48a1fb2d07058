#include "AppHarness.h"

#include "app/App.h"
#include "app/Screen.h"
#include "ast/Dta.h"
#include "ast/Ops.h"
#include "ast/Sel.h"
#include "ast/Stn.h"
#include "Main.h"
#include "platform/Node.h"
#include "platform/RunState.h"
#include "platform/Stage.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QtTest>

AppHarness* AppHarness::s_latest = nullptr;

AppHarness::AppHarness()
    : m_storage(std::make_unique<TempStorage>()) {
    resetServices();
}

AppHarness::~AppHarness() {
    if (s_latest == this)
        s_latest = nullptr;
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
    s_latest = this;
    QSignalSpy started(m_main.get(), &Main::started);
    m_main->start();
    if (started.isEmpty() && !started.wait(timeoutMs))
        return false;
    return m_main->app() && m_main->app()->isStarted();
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

Screen* AppHarness::screen() const {
    return m_main && m_main->app() ? m_main->app()->current() : nullptr;
}

Screen* AppHarness::shownScreen() {
    return s_latest ? s_latest->screen() : nullptr;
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
