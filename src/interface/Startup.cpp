#include "interface/Startup.h"

#include "interface/loading/LoadingCover.h"
#include "interface/shell/AccessibleNames.h"
#include "interface/shell/Keys.h"
#include "interface/shell/ScreenFactory.h"
#include "interface/shell/Shell.h"
#include "platform/AppIcon.h"
#include "platform/FileLoader.h"
#include "platform/FontRegistry.h"
#include "platform/HttpGet.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/Stage.h"
#include "services/DataSet.h"
#include "services/Recitation.h"
#include "services/Services.h"
#include "services/StorageFiles.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainterPath>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>

namespace {
struct StartFile {
    QString item;
    QString file;
};

const QVector<StartFile>& startSet() {
    static const QVector<StartFile> files = {
        {QStringLiteral("urls"), QStringLiteral("urls.xml")},
        {QStringLiteral("words"), QStringLiteral("words.xml")},
        {QStringLiteral("chpPgeVer"), QStringLiteral("chpPgeVer.txt")},
        {QStringLiteral("qrnChpNmeEn"), QStringLiteral("qrnChpNmeEn.txt")},
        {QStringLiteral("qrnChpNmeFa"), QStringLiteral("qrnChpNmeFa.txt")},
        {QStringLiteral("qrnPge"), QStringLiteral("qrnPge.txt")},
        {QStringLiteral("qrnDiv"), QStringLiteral("qrnDiv.txt")},
    };
    return files;
}

QString startFile(const QString& item) {
    for (const StartFile& f : startSet()) {
        if (f.item == item)
            return f.file;
    }
    return item;
}

// A phone-shaped window on desktops, as tall as the screen comfortably allows.
QSize windowSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableSize() : QSize(450, 750);
    const int height = qMin(780, qMax(500, avail.height() - 80));
    return {height * 3 / 5, height};
}
} // namespace

Startup::Startup(QObject* parent)
    : QObject(parent) {
    m_services = new Services(this);
    m_stage = new Stage(QSizeF(600, 1000));
    m_stage->setBackgroundBrush(QColor(0xef, 0xe4, 0xcc));
    m_stage->setWindowTitle(QStringLiteral("Mirvale"));
    // The shell belongs to the main layout from the start and stays hidden until init().
    m_app = new Shell(*m_services);
    m_app->setScreenMaker(&ScreenFactory::create);
    m_app->setKeyHandler(&Keys::press);
    m_app->setVisible(false);
    m_stage->setRoot(m_app);
}

Startup::~Startup() {
    delete m_stage; // the scene, and with it the shell, goes with the view
}

int Startup::run(int& argc, char** argv, const std::function<void(Startup&)>& prepare) {
    // The player is made and tested over Qt Multimedia's FFmpeg back end; the system's default
    // (GStreamer on Linux) would need plug-ins of its own for mp3.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
    // The installed desktop entry, for the window's icon and grouping in the desktop's shell.
    QGuiApplication::setDesktopFileName(QStringLiteral("mirvale"));
    // A signal quits through the event loop from the first moment on, as a closed window does.
    QuitSignals::install();
    Startup entry;
    if (prepare)
        prepare(entry);
    entry.start();
    const int status = QApplication::exec();
    entry.stop();
    return status;
}

void Startup::stop() {
    // The recording and its decoding, the recordings' downloads, then every other transfer.
    m_services->player().quit();
    HttpGet::closeAll();
    // What they held is deleted on a next turn of the loop, which has ended: those deletions
    // are carried out here, in as many rounds as deletions ask for further ones.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Startup::start() {
    if (m_ran)
        return;
    m_ran = true;
    // The cover's rosette is drawn on a thread while the start set loads, for the window
    // about to be shown.
    const QSize window = m_stage->isVisible() ? m_stage->size() : windowSize();
    const qreal ratio = m_stage->devicePixelRatioF();
    m_app->loading()->prerender(m_stage->surfaceTransform(window) *
                                QTransform::fromScale(ratio, ratio));
    // Then the font configuration, on the same thread: the first frame needs no fonts, the
    // home screen after it does.
    FontRegistry::prepare();
    AppIcon::prepare();
    StorageFiles::clearLeftovers();
    installPendingUpdate();
    loadStartFiles();
}

void Startup::installPendingUpdate() {
    m_services->updater().installPending();
}

void Startup::loadStartFiles() {
    m_loader = new FileLoader(QStringLiteral("queue"), this);
    for (const StartFile& f : startSet())
        DataSet::queue(*m_loader, f.item, f.file);
    connect(m_loader, &FileLoader::completed, this, &Startup::dataLoaded);
    m_loader->start();
}

void Startup::dataLoaded() {
    // The loader has logged each failure with its reason; here only which start files failed.
    QStringList failed;
    for (const StartFile& f : startSet()) {
        if (m_loader->failures().contains(f.item))
            failed << f.item;
    }
    if (!failed.isEmpty()) {
        m_failures = failed;
        m_failures.sort();
        MLOG << "Error: the start set is incomplete: " << m_failures.join(QStringLiteral(", "));
        showStartFailure();
        emit startFailed(m_failures);
        return;
    }
    m_services->platform().detect();
    setData();
    showWindow();
    showApp();
    emit started();
}

void Startup::setData() {
    // The loader has split the texts at their line feeds already, off the UI thread.
    const auto lines = [this](const QString& item) { return m_loader->lines(item); };
    DataSet& data = m_services->data();
    data.urls = m_loader->xml(QStringLiteral("urls"));
    data.words = m_loader->xml(QStringLiteral("words"));
    data.chpPgeVer = lines(QStringLiteral("chpPgeVer"));
    data.qrnChpNmeEn = lines(QStringLiteral("qrnChpNmeEn"));
    data.qrnChpNmeFa = lines(QStringLiteral("qrnChpNmeFa"));
    data.qrnPge = lines(QStringLiteral("qrnPge"));
    data.qrnDiv = lines(QStringLiteral("qrnDiv"));
}

void Startup::showWindow() {
    if (m_stage->isVisible())
        return;
    m_stage->resize(windowSize());
    m_stage->show();
}

void Startup::showApp() {
    AccessibleNames::install();
    m_app->init();
    // Not before the first frame: the icon is drawn on the start worker after the font
    // configuration, which the first frame does not wait for.
    const auto setIcon = [this] { m_stage->setWindowIcon(AppIcon::icon()); };
    if (m_stage->hasPainted())
        setIcon();
    else
        connect(m_stage, &Stage::firstFramePainted, this, setIcon,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void Startup::showStartFailure() {
    showWindow();
    // Without its data set the app has nothing to show; it says so in both interface languages
    // on its own ground, instead of starting a shell that would find no texts.
    QGraphicsScene* scene = m_stage->scene();
    const QSizeF surface = m_stage->surface();
    QLinearGradient ground(0, 0, 0, surface.height());
    ground.setColorAt(0, QColor(0x0f, 0x3d, 0x3a));
    ground.setColorAt(1, QColor(0x08, 0x26, 0x25));
    scene->addRect(QRectF(QPointF(), surface), Qt::NoPen, ground)->setZValue(10);

    // The card is sized to its texts and centred.
    const qreal cardW = 500;
    auto* card =
        scene->addPath(QPainterPath(), QPen(QColor(0xd8, 0xb8, 0x6a), 3), QColor(0xf3, 0xe9, 0xd2));
    card->setZValue(11);
    const auto addText = [&](const QString& text, const QFont& font, const QColor& colour,
                             Qt::LayoutDirection direction, qreal top) {
        auto* item = new QGraphicsTextItem(card);
        QTextOption option(Qt::AlignHCenter);
        option.setTextDirection(direction);
        item->document()->setDefaultTextOption(option);
        item->document()->setDocumentMargin(0);
        item->setDefaultTextColor(colour);
        item->setFont(font);
        item->setTextWidth(cardW - 60);
        item->setPlainText(text);
        item->setPos(30, top);
        return top + item->boundingRect().height();
    };
    const QColor title(0x66, 0x00, 0x00);
    const QColor body(0x3a, 0x2e, 0x1c);
    const QString latin = QStringLiteral("Franklin Gothic Medium");
    qreal y = addText(QStringLiteral("داده‌های برنامه خوانده نشد"),
                      FontRegistry::font(QStringLiteral("B Titr"), 30), title, Qt::RightToLeft, 36);
    y = addText(QStringLiteral("لطفاً برنامه را دوباره نصب کنید."),
                FontRegistry::font(QStringLiteral("B Zar"), 24), body, Qt::RightToLeft, y + 8);
    auto* rule = new QGraphicsLineItem(150, y + 26, cardW - 150, y + 26, card);
    rule->setPen(QPen(QColor(0xd8, 0xb8, 0x6a), 2));
    y = addText(QStringLiteral("The app's data could not be read"), FontRegistry::font(latin, 26),
                title, Qt::LeftToRight, y + 52);
    y = addText(QStringLiteral("Please reinstall the app."), FontRegistry::font(latin, 20), body,
                Qt::LeftToRight, y + 8);
    QStringList files;
    for (const QString& item : std::as_const(m_failures))
        files << startFile(item);
    y = addText(files.join(QStringLiteral(", ")), FontRegistry::font(latin, 16),
                QColor(0x8a, 0x7a, 0x5c), Qt::LeftToRight, y + 26);

    const qreal cardH = y + 36;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, cardW, cardH), 24, 24);
    card->setPath(outline);
    card->setPos((surface.width() - cardW) / 2, (surface.height() - cardH) / 2);
}
