#include "interface/shell/Shell.h"

#include "interface/loading/LoadingCover.h"
#include "interface/shell/Ground.h"
#include "interface/shell/KeyFocus.h"
#include "interface/shell/Screen.h"
#include "interface/shell/ScreenKeys.h"
#include "platform/FontRegistry.h"
#include "platform/Heap.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "services/PlatformNames.h"
#include "services/PlayerChoice.h"
#include "services/Services.h"
#include "services/StorageFiles.h"

#include "platform/Stage.h"

#include <QGraphicsScene>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {
// How long after a screen is live its switch is taken to have settled.
constexpr int SETTLE_MS = 500;
} // namespace

Shell::Shell(Services& services)
    : Node(QStringLiteral("app"))
    , m_services(services) {
    setSize({600, 1000});
    Ground* ground = m_ground = add(new Ground(), QStringLiteral("ground"));
    m_loading = add(new LoadingCover(), QStringLiteral("loading"));
    m_focus = new KeyFocus(this);
    // The cover paints the same paper over the whole surface: the ground beneath it would be
    // painted for nothing there, and is needed only around the surface.
    ground->setSurfaceCovered(m_loading->isVisibleTo(this));
    connect(m_loading, &QGraphicsObject::visibleChanged, ground,
            [this, ground] { ground->setSurfaceCovered(m_loading->isVisibleTo(this)); });
}

void Shell::init() {
    if (m_started)
        return;
    m_started = true;
    m_services.urls().load(m_services.data().urls);
    // The view fits the 600 x 1000 surface into the window; the shell fills the surface.
    setSize({600, 1000});
    setVisible(true);
    auto* gui = qGuiApp;
    connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationSuspended || s == Qt::ApplicationInactive ||
            s == Qt::ApplicationHidden)
            saveState();
    });
    // Closing the window and session signals quit the same way; the state is written then too.
    connect(gui, &QCoreApplication::aboutToQuit, this, &Shell::saveOnQuit);
    if (QuitSignals* quit = QuitSignals::install())
        connect(quit, &QuitSignals::received, this, &Shell::saveOnQuit);
    if (!m_services.platform().is(PlatformNames::IOS))
        gui->installEventFilter(this);
    loadState();
    m_loading->appear();
    // The loading cover is painted before the home screen is built, so the window shows at once.
    Stage* stage = Stage::of(this);
    if (stage)
        m_ground->follow(stage);
    if (stage && !stage->hasPainted()) {
        connect(stage, &Stage::firstFramePainted, this, &Shell::openHome, Qt::QueuedConnection);
        // A window that is never exposed paints nothing; the home screen must come anyway.
        QTimer::singleShot(250, this, &Shell::openHome);
    } else {
        openHome();
    }
}

void Shell::openHome() {
    if (m_homeOpened)
        return;
    m_homeOpened = true;
    // Left out of the first frame, which needs neither: the faces the cover does not use, and
    // the session bus probe.
    FontRegistry::registerAll();
    m_services.player().init();
    // Keeping recordings goes on from where the last run left it.
    m_services.offline().restore();
    addScreen(make(ScreenKeys::HOME));
}

void Shell::loadState() {
    m_services.settings().load();
    m_services.lastPosition().load();
    m_services.bookmarks().load();
}

void Shell::saveOnQuit() {
    // A quit writes only what the run changed.
    m_services.lastPosition().saveIfChanged();
    m_services.settings().saveIfChanged();
}

void Shell::saveState() {
    m_services.lastPosition().save();
    m_services.settings().save();
}

Screen* Shell::current() const {
    const QList<QGraphicsItem*> items = childItems();
    if (items.size() <= 2 || !items.at(2)->toGraphicsObject())
        return nullptr;
    return qobject_cast<Screen*>(items.at(2)->toGraphicsObject());
}

Node* Shell::keyFocus() const {
    return qobject_cast<Node*>(m_focus->control());
}

void Shell::setKeyFocus(QGraphicsObject* control, int row) {
    m_focus->set(control, row);
}

void Shell::addScreen(Screen* screen) {
    if (!screen)
        return;
    m_history.add(screen->objectName());
    screen->setApp(this);
    screen->setParentItem(this);
    screen->setZValue(0);
    m_ground->addCover(screen->backdrop());
    connect(screen, &Screen::live, m_focus, [this, screen] { m_focus->screenLive(screen); });
    // What the switch took on the way (the screen left, the entry, the page's layout) and has
    // freed goes back to the system once the screen has settled.
    connect(screen, &Screen::live, this,
            [this] { QTimer::singleShot(SETTLE_MS, this, &Heap::trim); });
    screen->entered();
}

void Shell::removeScreen(Screen* screen) {
    if (!screen)
        return;
    screen->leaving();
    screen->setParentItem(nullptr);
    if (screen->scene())
        screen->scene()->removeItem(screen);
    // Deleted on the next turn of the loop: the press that asked for the switch is still being
    // handled inside the screen.
    screen->deleteLater();
    m_loading->appear();
}

Screen* Shell::make(const QString& key) {
    if (!m_screenMaker) {
        MLOG << "Error: no screen maker for key " << key;
        return nullptr;
    }
    return m_screenMaker(key, m_services);
}

void Shell::go(const QString& key, bool back) {
    Screen* next = make(key);
    if (back)
        m_history.rem();
    removeScreen(current());
    addScreen(next);
}

bool Shell::eventFilter(QObject* watched, QEvent* event) {
    // A pointer in use hides the focus ring until a key moves the focus again.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
        m_focus->showRing(false);
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return Node::eventFilter(watched, event);
    const auto* press = static_cast<QKeyEvent*>(event);
    const bool back = press->key() == Qt::Key_Back || press->key() == Qt::Key_Backspace;
    if (event->type() == QEvent::ShortcutOverride)
        return back;
    // A press from the platform comes to the window first and, when the window lets it pass,
    // to the widget in focus; one sent to a widget is seen at the widget only. It is acted on
    // where it is first seen, and a key that is acted on goes no further.
    if (!back)
        return m_keyHandler && m_keyHandler(current(), press);
    // Backspace deletes in a field that takes typing (the search panel's) and is nothing
    // anywhere else.
    if (press->key() == Qt::Key_Backspace && m_keyHandler && m_keyHandler(current(), press))
        return true;
    Screen* screen = current();
    if (!screen || !screen->backKey())
        MLOG << "hardBck: " << (screen ? screen->objectName() : QStringLiteral("-"));
    return true;
}
