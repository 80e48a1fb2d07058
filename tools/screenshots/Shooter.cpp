/*
 * Hosts the app inside this process, feeds it made-up input and saves its window as PNG files.
 * startServer() has to come before startRun(), because each run is pointed at the port it left in
 * m_port; the server then stays up across runs. startRun() tears down the run before it, lays out
 * fresh storage, builds Startup and waits for its signal. From then on all waiting goes through
 * settle(), which turns the event loop so that the app can move on between taps and pictures.
 */
#include "Shooter.h"

#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/Node.h"
#include "platform/Stage.h"
#include "platform/Storage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextStream>

Shooter::Shooter(const QString& outDir, QSize windowSize)
    : m_out(outDir)
    , m_size(windowSize) {
    m_out.mkpath(QStringLiteral("."));
}

Shooter::~Shooter() {
    // The app goes first, so it is no longer fetching when its server is stopped.
    endRun();
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished(3000);
    }
}

bool Shooter::startServer(const QString& contentDir) {
    if (!QFile::exists(contentDir + QStringLiteral("/news/NwsMV40.txt")))
        return false;
    m_server.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/mirvale-content-server"),
        {QStringLiteral("--root"), contentDir, QStringLiteral("--port"), QStringLiteral("0")});
    if (!m_server.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    // The line may arrive in pieces, and half a line could give a shortened port, so reading goes
    // on until the newline or five seconds.
    while (clock.elapsed() < 5000 && !out.contains('\n')) {
        m_server.waitForReadyRead(100);
        out += m_server.readAllStandardOutput();
    }
    if (!out.startsWith("LISTENING "))
        return false;
    // "LISTENING " is 10 characters long, so "LISTENING 40123" gives 40123. Text that is no number
    // gives 0, which counts as failure.
    m_port = out.mid(10).trimmed().toInt();
    return m_port > 0;
}

bool Shooter::startRun(const QString& settings, const QString& position) {
    endRun();
    m_storage = std::make_unique<QTemporaryDir>();
    // Has to be set before Startup is built. The folder below it repeats the organization and
    // application names set in main().
    qputenv("XDG_DATA_HOME", m_storage->path().toUtf8());
    const QString folder = m_storage->path() + QStringLiteral("/mirvale/mirvale/MV4_0");
    QDir().mkpath(folder);
    QFile stn(folder + QStringLiteral("/stn.txt"));
    if (stn.open(QIODevice::WriteOnly))
        stn.write(settings.toUtf8());
    stn.close();
    if (!position.isEmpty()) {
        QFile ext(folder + QStringLiteral("/ext.txt"));
        if (ext.open(QIODevice::WriteOnly))
            ext.write(position.toUtf8());
    }
    if (m_port > 0) {
        // The shipped addresses, pointed at the server of this run.
        QFile shipped(Storage::appFolder() + QStringLiteral("/dta/urls.xml"));
        QDir().mkpath(folder + QStringLiteral("/dta"));
        QFile urls(folder + QStringLiteral("/dta/urls.xml"));
        if (shipped.open(QIODevice::ReadOnly) && urls.open(QIODevice::WriteOnly)) {
            QString xml = QString::fromUtf8(shipped.readAll());
            xml.replace(QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:\\d+")),
                        QStringLiteral("127.0.0.1:%1").arg(m_port));
            urls.write(xml.toUtf8());
        }
    }
    m_main = std::make_unique<Startup>();
    bool started = false;
    // Connected before start(), so a signal sent from within start() is caught too.
    QObject::connect(m_main.get(), &Startup::started, [&started] { started = true; });
    m_main->start();
    QElapsedTimer clock;
    clock.start();
    while (!started && clock.elapsed() < 10000)
        settle(10);
    if (!started)
        return false;
    m_main->stage()->resize(m_size);
    settle(50);
    return true;
}

void Shooter::endRun() {
    // The order matters: the app is destroyed, then objects it left to deleteLater() are deleted,
    // and only then does the storage folder vanish from under them.
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_storage.reset();
}

void Shooter::settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool Shooter::waitForScreen(const QString& key, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (Screen* s = m_main->app()->current(); s && s->objectName() == key)
            return true;
        settle(10);
    }
    return false;
}

void Shooter::shoot(const QString& name) {
    Stage* stage = m_main->stage();
    stage->viewport()->update();
    settle(30);
    const QPixmap shot = stage->grab();
    const QString file = m_out.filePath(name + QStringLiteral(".png"));
    if (shot.save(file)) {
        ++m_shots;
        QTextStream(stdout) << file << '\n';
    } else {
        QTextStream(stderr) << "could not write " << file << '\n';
    }
}

Node* Shooter::part(const QString& path) const {
    Node* node = m_main->app()->current();
    QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "top/..." starts at the panel on top of the screen, the child added last.
    if (node && names.value(0) == QLatin1String("top")) {
        names.removeFirst();
        Node* top = nullptr;
        // childItems() comes in stacking order, so the last visible Node is the topmost. With
        // none, the result is null.
        for (QGraphicsItem* item : node->childItems()) {
            if (auto* n = qobject_cast<Node*>(item->toGraphicsObject()); n && n->isVisible())
                top = n;
        }
        node = top;
    }
    for (const QString& name : names) {
        if (!node)
            return nullptr;
        // findChild() searches all depths, so a path may leave out levels between two names.
        node = node->findChild<Node>(name);
    }
    return node;
}

bool Shooter::tap(const QString& path) {
    Node* node = part(path);
    if (!node || !node->isVisible() || !node->scene()) {
        QTextStream(stderr) << "no part to tap: " << path << '\n';
        return false;
    }
    QGraphicsScene* scene = node->scene();
    const QPointF at = node->mapToScene(node->boundingRect().center());
    // Press and release go straight to the scene at the node's centre. The scene picks the
    // receiver, so an item lying over the node gets the tap, and true only means that the events
    // were sent.
    for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setButton(Qt::LeftButton);
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
        QApplication::sendEvent(scene, &event);
    }
    return true;
}
