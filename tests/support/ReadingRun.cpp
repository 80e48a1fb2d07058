#include "ReadingRun.h"

#include "app/Anm.h"
#include "app/hme/Hme.h"
#include "app/shw/Shw.h"
#include "ast/Selection.h"

#include <QtTest>

ReadingRun::ReadingRun()
    : m_app(std::make_unique<AppHarness>()) {
    Anm::HME = 0;
    Anm::SHW = 0;
    m_started = m_app->start() && waitForHome();
}

ReadingRun::~ReadingRun() = default;

bool ReadingRun::waitForHome() {
    return QTest::qWaitFor(
        [this] {
            auto* home = qobject_cast<hme::Hme*>(m_app->screen());
            return home && home->isLive();
        },
        10000);
}

shw::Shw* ReadingRun::openFromHome(uint32_t chapter, uint32_t page) {
    auto* home = qobject_cast<hme::Hme*>(m_app->screen());
    if (!home)
        return nullptr;
    m_app->selection().chpNum = chapter;
    m_app->selection().pgeNum = page;
    AppHarness::tap(home->child<Node>(QStringLiteral("btnOk")));
    if (!QTest::qWaitFor([this] { return qobject_cast<shw::Shw*>(m_app->screen()) != nullptr; },
                         10000))
        return nullptr;
    return qobject_cast<shw::Shw*>(m_app->screen());
}

shw::Shw* ReadingRun::enter(uint32_t chapter, uint32_t page) {
    shw::Shw* screen = openFromHome(chapter, page);
    if (!screen || !QTest::qWaitFor([screen] { return screen->isLive(); }, 10000))
        return nullptr;
    return screen;
}

Node* ReadingRun::part(const QString& name) const {
    Screen* screen = m_app->screen();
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
