/*
 * Runs the app inside a test: a Startup is built after a TempStorage, started, then inspected or
 * tapped through its graphics scene. services() can build the run early, so a test may change
 * settings or selection before start(), which then starts that same run. Two static pointers let
 * static calls reach a harness: one is set at construction, the other at start().
 */
#include "AppHarness.h"

#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/Node.h"
#include "platform/Stage.h"
#include "services/Services.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QtTest>

AppHarness* AppHarness::s_current = nullptr;
AppHarness* AppHarness::s_latest = nullptr;

AppHarness::AppHarness()
    : m_storage(std::make_unique<TempStorage>()) {
    s_current = this;
}

AppHarness& AppHarness::current() {
    if (!s_current)
        qFatal("no run of the app in progress");
    return *s_current;
}

AppHarness::~AppHarness() {
    // A harness made later may have taken the pointer over, so it is cleared only when it still
    // names this one.
    if (s_current == this)
        s_current = nullptr;
    if (s_latest == this)
        s_latest = nullptr;
    // The run goes before the flush below, so deletions posted by its teardown are carried out
    // too.
    m_main.reset();
    // Screens and panels removed during the run are deleted on the next turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Services& AppHarness::services() {
    if (!m_main) {
        m_main = std::make_unique<Startup>();
        m_staged = true;
    }
    return *m_main->services();
}

EntryDurations& AppHarness::durations() {
    services(); // stages the run, whose shell is made with its services
    return m_main->app()->durations();
}

DataSet& AppHarness::shownData() {
    Screen* shown = shownScreen();
    Q_ASSERT(shown);
    return shown->services().data();
}

bool AppHarness::start(int timeoutMs) {
    // A run staged through services() starts with those services; any other is a fresh one.
    if (!m_staged)
        m_main = std::make_unique<Startup>();
    // Used up here, so another start() builds a fresh run instead of starting this one twice.
    m_staged = false;
    s_latest = this;
    QSignalSpy started(m_main.get(), &Startup::started);
    m_main->start();
    // The signal may already have come during start(); waiting then would look for a second one
    // until the timeout.
    if (started.isEmpty() && !started.wait(timeoutMs))
        return false;
    return m_main->app() && m_main->app()->isStarted();
}

bool AppHarness::restart(int timeoutMs) {
    m_main.reset();
    // Deferred deletions of the old run finish before the new Startup is built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return start(timeoutMs);
}

bool AppHarness::waitForScreen(const QString& key, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (Screen* s = screen(); s && s->objectName() == key)
            return true;
        // Runs the event loop while waiting, so the app can go on to the awaited screen.
        QTest::qWait(10);
    }
    return false;
}

Settings& AppHarness::settings() {
    return services().settings();
}

Selection& AppHarness::selection() {
    return services().selection();
}

Shell* AppHarness::app() const {
    return m_main ? m_main->app() : nullptr;
}

Stage* AppHarness::stage() const {
    return m_main ? m_main->stage() : nullptr;
}

Recitation* AppHarness::player() const {
    return m_main ? &m_main->services()->player() : nullptr;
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
    // A failed check returns from this function only, so tap() still goes on to its release.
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
