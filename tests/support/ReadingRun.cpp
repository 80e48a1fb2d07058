/*
 * Takes the app from its home screen to its reading screen, waiting up to ten seconds at each step
 * for the expected screen to be current or live. The current screen is asked of the harness anew
 * each time rather than kept here. A wrong or late screen gives null or false, so a test can stop
 * at the step that failed.
 */
#include "ReadingRun.h"

#include "interface/home/HomeScreen.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "services/Selection.h"

#include <QtTest>

ReadingRun::ReadingRun()
    : m_app(std::make_unique<AppHarness>()) {
    // Set ahead of start(), so that they hold from the first screen on.
    m_app->durations().home = 0;
    m_app->durations().reading = 0;
    m_started = m_app->start() && waitForHome();
}

ReadingRun::~ReadingRun() = default;

bool ReadingRun::waitForHome() {
    return QTest::qWaitFor(
        [this] {
            auto* home = qobject_cast<Home::HomeScreen*>(m_app->screen());
            return home && home->isLive();
        },
        10000);
}

Reading::ReadingScreen* ReadingRun::openFromHome(uint32_t chapter, uint32_t page) {
    auto* home = qobject_cast<Home::HomeScreen*>(m_app->screen());
    if (!home)
        return nullptr;
    // The selection is in place before the tap, because the tap is what opens the reading screen.
    m_app->selection().chapter = chapter;
    m_app->selection().page = page;
    AppHarness::tap(home->child<Node>(QStringLiteral("btnOk")));
    if (!QTest::qWaitFor(
            [this] { return qobject_cast<Reading::ReadingScreen*>(m_app->screen()) != nullptr; },
            10000))
        return nullptr;
    return qobject_cast<Reading::ReadingScreen*>(m_app->screen());
}

Reading::ReadingScreen* ReadingRun::enter(uint32_t chapter, uint32_t page) {
    Reading::ReadingScreen* screen = openFromHome(chapter, page);
    if (!screen || !QTest::qWaitFor([screen] { return screen->isLive(); }, 10000))
        return nullptr;
    return screen;
}

Node* ReadingRun::part(const QString& name) const {
    Screen* screen = m_app->screen();
    // findChild searches the whole tree below the screen, so a part may lie at any depth.
    return screen ? screen->findChild<Node>(name) : nullptr;
}

bool ReadingRun::tapPart(const QString& name) {
    Node* node = part(name);
    if (!node || !node->isVisible()) {
        qWarning("%s is not shown", qPrintable(name));
        return false;
    }
    AppHarness::tap(node);
    return true;
}
