/*
 * Brings the app from its first objects to a running shell, or to a notice when its data cannot be
 * read. The constructor puts the hidden shell on the stage; start() registers the fonts, tries a
 * pending update and queues the data files. The rest follows from the loader's completed signal:
 * dataLoaded() fills the shared Dta fields, shows the window, records its size and only then
 * initialises the shell. A single failed file leads to the notice and startFailed() instead.
 */
#include "Main.h"

#include "app/App.h"
#include "ast/Dta.h"
#include "ast/Fil.h"
#include "ast/Ops.h"
#include "ast/Upd.h"
#include "platform/FileLoader.h"
#include "platform/FontRegistry.h"
#include "platform/Log.h"
#include "platform/Stage.h"

#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>

// Both stay 0 until setupApp() copies the stage's size, which does not happen when loading fails.
double Main::w = 0;
double Main::h = 0;

namespace {
// A missing or non-numeric field counts as 0, so a log of "7" gives 7 and 0 and starts no update.
int field(const QStringList& fields, int i) {
    bool ok = false;
    const int n = fields.value(i).trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

Main::Main(QObject* parent)
    : QObject(parent) {
    m_stage = new Stage();
    // The shell belongs to the main layout from the start and stays hidden until init().
    m_app = new App();
    m_app->setVisible(false);
    m_stage->setRoot(m_app);
}

Main::~Main() {
    delete m_stage; // the scene, and with it the shell, goes with the view
}

void Main::start() {
    if (m_ran)
        return;
    // Set before the work begins, so a second call cannot queue the files again.
    m_ran = true;
    FontRegistry::registerAll();
    // Has to precede loading, so that an update is tried before the loader starts on the data
    // files.
    updDta();
    loadInitFiles();
}

void Main::updDta() {
    if (!Fil::exist(Fil::UPD_LOG))
        Fil::writeTxt(Fil::UPD_LOG, QStringLiteral("0@0"));
    const QStringList fields = Fil::readTxt(Fil::UPD_LOG).split(QLatin1Char('@'));
    Upd::oldNum = field(fields, 0);
    Upd::newNum = field(fields, 1);
    // "0@1" calls for an update; the "0@0" written when there is no log does not.
    if (Upd::newNum > Upd::oldNum)
        Upd::tryToSet();
}

void Main::loadInitFiles() {
    m_loader = new FileLoader(QStringLiteral("queue"), this);
    m_loader->add(QStringLiteral("urls"), Fil::dta(QStringLiteral("urls.xml")), FileLoader::Xml);
    m_loader->add(QStringLiteral("words"), Fil::dta(QStringLiteral("words.xml")), FileLoader::Xml);
    m_loader->add(QStringLiteral("chpPgeVer"), Fil::dta(QStringLiteral("chpPgeVer.txt")),
                  FileLoader::Text);
    m_loader->add(QStringLiteral("qrnChpNmeEn"), Fil::dta(QStringLiteral("qrnChpNmeEn.txt")),
                  FileLoader::Text);
    m_loader->add(QStringLiteral("qrnChpNmeFa"), Fil::dta(QStringLiteral("qrnChpNmeFa.txt")),
                  FileLoader::Text);
    m_loader->add(QStringLiteral("qrnPge"), Fil::dta(QStringLiteral("qrnPge.txt")),
                  FileLoader::Text);
    // Connected before start(), so that the signal is not missed however early it comes.
    connect(m_loader, &FileLoader::completed, this, &Main::dataLoaded);
    m_loader->start();
}

void Main::dataLoaded() {
    const auto& failures = m_loader->failures();
    if (!failures.isEmpty()) {
        for (auto it = failures.cbegin(); it != failures.cend(); ++it) {
            m_failures << it.key();
            MLOG << "Read ERR! " << it.key() << ": " << it.value();
        }
        // Gives the notice and the signal a fixed order, whatever order the failures came in.
        m_failures.sort();
        showStartFailure();
        emit startFailed(m_failures);
        return;
    }
    Ops::setOp();
    setData();
    setupApp();
    showApp();
    emit started();
}

// The keys must match those queued in loadInitFiles(). A text that ends in a line feed leaves an
// empty last entry in its list.
void Main::setData() {
    const QChar lf(QLatin1Char('\n'));
    Dta::urls = m_loader->xml(QStringLiteral("urls"));
    Dta::words = m_loader->xml(QStringLiteral("words"));
    Dta::chpPgeVer = m_loader->text(QStringLiteral("chpPgeVer")).split(lf);
    Dta::qrnChpNmeEn = m_loader->text(QStringLiteral("qrnChpNmeEn")).split(lf);
    Dta::qrnChpNmeFa = m_loader->text(QStringLiteral("qrnChpNmeFa")).split(lf);
    Dta::qrnPge = m_loader->text(QStringLiteral("qrnPge")).split(lf);
}

void Main::setupApp() {
    // The window gets its size here, so w and h are read afterwards.
    showWindow();
    w = m_stage->width();
    h = m_stage->height();
}

void Main::showWindow() {
    if (m_stage->isVisible())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableSize() : QSize(450, 750);
    // A phone-shaped window on desktops, as tall as the screen comfortably allows.
    const int height = qMin(780, qMax(500, avail.height() - 80));
    // The width is rounded down: 768 available rows give 412 by 688, and 1080 reach the cap at 468
    // by 780.
    m_stage->resize(height * 3 / 5, height);
    m_stage->show();
}

void Main::showApp() {
    m_app->init();
}

void Main::showStartFailure() {
    showWindow();
    // Without its data set the app has nothing to show; say so in both interface languages.
    auto* note = new QGraphicsTextItem();
    QTextOption option;
    option.setAlignment(Qt::AlignCenter);
    note->document()->setDefaultTextOption(option);
    // Centring needs a set width to work within; this one leaves 40 on either side with the note
    // at x 40.
    note->setTextWidth(Stage::DESIGN_W - 80);
    note->setFont(FontRegistry::font(QStringLiteral("B Zar"), 30));
    note->setPlainText(QStringLiteral("داده‌های برنامه خوانده نشد. لطفاً برنامه را دوباره نصب "
                                      "کنید.\n\n"
                                      "The app's data files could not be read.\nPlease reinstall "
                                      "the app.\n\n") +
                       m_failures.join(QStringLiteral(", ")));
    note->setPos(40, 380);
    // The scene takes ownership of the note.
    m_stage->scene()->addItem(note);
}
