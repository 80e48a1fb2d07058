// reading_first_entry: from adding the reading screen to its first painted page, on the first
//   entry of a run, against reading the three text files into memory and decoding them to
//   QString in the same process. The entry animation's own length is left out (duration 0).
// page_step: one page step onto the longest Arabic chapter page at size "l" (text set, laid out,
//   painted), against laying out the same text in a bare QTextDocument of the same width and
//   font.
// rss_reading: resident memory with the reading screen live, against a bare Qt program's
//   resident memory plus the three texts' size as UTF-16.
#include "app/App.h"
#include "app/Pge.h"
#include "app/Pth.h"
#include "app/shw/Bdy.h"
#include "app/shw/Shw.h"
#include "app/shw/TxtBrd.h"
#include "ast/Anm.h"
#include "ast/Dta.h"
#include "ast/Fil.h"
#include "ast/Ops.h"
#include "ast/PgeHelper.h"
#include "ast/Sel.h"
#include "ast/Stn.h"
#include "Main.h"
#include "platform/FontRegistry.h"
#include "platform/RunState.h"
#include "platform/Stage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
const char* const TEXTS[] = {"qrnTxtAr.txt", "qrnTxtFa.txt", "qrnTxtEn.txt"};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// One run of the app, as main() starts it, in its own storage folder.
class Run {
public:
    Run() {
        qputenv("XDG_DATA_HOME", m_storage.path().toUtf8());
        RunState::reset();
        Dta::clear();
        Stn::reset();
        Sel::chpNum = 0;
        Sel::pgeNum = 0;
        Ops::op.clear();
        Anm::HME = 0;
        Anm::SHW = 0;
        m_main = std::make_unique<Main>();
        m_main->stage()->resize(540, 900);
        m_main->start();
        m_ok = waitFor([] {
            Screen* screen = Pth::thsPge();
            return screen && screen->objectName() == Pge::P_Hme && screen->isVisible();
        });
    }
    ~Run() {
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool ok() const { return m_ok; }
    Stage* stage() const { return m_main->stage(); }

    // Milliseconds from the switch to the first painted page.
    double enterReading() {
        QElapsedTimer clock;
        clock.start();
        Pth::app->go(Pge::P_Shw);
        if (!waitFor([] {
                auto* screen = qobject_cast<shw::Shw*>(Pth::thsPge());
                return screen && screen->isLive();
            }))
            return -1;
        stage()->viewport()->repaint();
        return clock.nsecsElapsed() / 1e6;
    }

private:
    QTemporaryDir m_storage;
    std::unique_ptr<Main> m_main;
    bool m_ok = false;
};

double readTexts() {
    QElapsedTimer clock;
    clock.start();
    qsizetype chars = 0;
    for (const char* name : TEXTS) {
        QFile file(Fil::dta(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        chars += QString::fromUtf8(file.readAll()).size();
    }
    return chars > 0 ? clock.nsecsElapsed() / 1e6 : -1;
}

void firstEntry() {
    std::vector<double> app, base;
    for (int i = 0; i < 5; ++i) {
        base.push_back(readTexts());
        Run run;
        if (!run.ok())
            return;
        app.push_back(run.enterReading());
    }
    const double a = median(app);
    const double b = median(base);
    std::printf("reading_first_entry: %.1f ms | baseline %.1f ms | ratio %.2f\n", a, b,
                b > 0 ? a / b : 0.0);
}

// The longest Arabic chapter page, as chapter and page.
std::pair<int, int> longestArabicPage() {
    std::pair<int, int> best{1, 1};
    int length = -1;
    for (int chapter = 1; chapter <= 114; ++chapter) {
        for (int page = 1; page <= PgeHelper::chpTtlPge(chapter); ++page) {
            const int n = static_cast<int>(PgeHelper::pgeTxtAr(chapter, page).size());
            if (n > length) {
                length = n;
                best = {chapter, page};
            }
        }
    }
    return best;
}

void pageStep() {
    Run run;
    if (!run.ok())
        return;
    Stn::shwLng = QStringLiteral("ar");
    Stn::stnSiz = QStringLiteral("l");
    if (run.enterReading() < 0)
        return;
    const auto [chapter, page] = longestArabicPage();
    // Step onto the page from its neighbour each time, so every step sets a new text.
    const int neighbour = page > 1 ? page - 1 : page + 1;
    Sel::chpNum = static_cast<uint32_t>(chapter);
    auto* screen = qobject_cast<shw::Shw*>(Pth::thsPge());
    auto* bdy = screen->child<shw::Bdy>(QStringLiteral("bdy"));
    QWidget* viewport = run.stage()->viewport();
    std::vector<double> app, base;
    const QString text = PgeHelper::pgeTxtAr(chapter, page) + QStringLiteral(" \n");
    for (int i = 0; i < 21; ++i) {
        Sel::pgeNum = static_cast<uint32_t>(neighbour);
        bdy->update();
        viewport->repaint();
        QElapsedTimer clock;
        clock.start();
        Sel::pgeNum = static_cast<uint32_t>(page);
        bdy->update();
        viewport->repaint();
        app.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        QTextDocument doc;
        doc.setDocumentMargin(2);
        doc.setDefaultFont(FontRegistry::font(QStringLiteral("Naskh"), 60));
        doc.setTextWidth(shw::TxtBrd::SIZE.width());
        doc.setPlainText(text);
        doc.documentLayout()->documentSize();
        base.push_back(clock.nsecsElapsed() / 1e6);
    }
    const double a = median(app);
    const double b = median(base);
    std::printf("page_step: %.2f ms | baseline %.2f ms | ratio %.2f\n", a, b, b > 0 ? a / b : 0.0);
}

int appRss() {
    Run run;
    if (!run.ok() || run.enterReading() < 0)
        return 1;
    QCoreApplication::processEvents();
    std::printf("%.0f\n", residentBytes());
    return 0;
}

int bareRss() {
    QGraphicsScene scene(0, 0, 600, 1000);
    scene.addRect(0, 0, 600, 1000, Qt::NoPen, QColor(0x0f, 0x3d, 0x3a));
    QGraphicsView view(&scene);
    view.resize(540, 900);
    view.show();
    view.viewport()->repaint();
    QCoreApplication::processEvents();
    std::printf("%.0f\n", residentBytes());
    return 0;
}

double childRss(const QString& mode) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().split('\n').last().toDouble();
}

void rss() {
    double texts = 0;
    for (const char* name : TEXTS) {
        QFile file(Fil::dta(QLatin1String(name)));
        if (file.open(QIODevice::ReadOnly))
            texts += static_cast<double>(QString::fromUtf8(file.readAll()).size()) * 2;
    }
    const double bare = childRss(QStringLiteral("--bare-rss"));
    const double app = childRss(QStringLiteral("--app-rss"));
    const double base = bare + texts;
    std::printf("rss_reading: %.1f MiB | baseline %.1f MiB | ratio %.2f\n", app / 1048576,
                base / 1048576, bare > 0 && app > 0 ? app / base : 0.0);
}
} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--app-rss")
        return appRss();
    if (mode == "--bare-rss")
        return bareRss();
    firstEntry();
    pageStep();
    rss();
    return 0;
}
