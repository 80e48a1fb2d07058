// reading_first_entry: the reading screen's first entry as a user's run pays it. Every sample is
//   a fresh process, a child of the bench: the app is started as main() starts it, in an empty
//   storage folder, and once its home screen is live the time runs from switching to the reading
//   screen until its first page is painted. That covers the first read and decoding of the three
//   texts, the screen's own texts file, its artwork, the first use of the page's font and its
//   shaping, and the screen's controls. Left out of the timed region: the entry animation's own
//   length (the entry durations are 0; the page is painted at the animation's start anyway), and
//   everything before the switch (process start, start set, fonts registered, home screen).
//   Baseline: a fresh bare Qt process, of the same window size, that in its timed region reads
//   the three text files, decodes them to QString and splits them into their "@" pieces as the
//   app's loader does, takes the same page's text (chapter 1, page 1, Arabic, the first run's
//   size "m") and lays it out in a QTextDocument of the board's width in the same font, then
//   paints it in a QGraphicsView at the app's scale. Its fonts are registered before its timer,
//   as the app's are before the switch. Five samples of each, alternating; medians.
// page_step, page_step_fa, page_step_en: one page step onto the longest chapter page of the
//   Arabic, Persian and English text at size "l" (text set, laid out, the window painted, in a
//   warm reading screen), against laying out the same text in a bare QTextDocument of the same
//   width, font and size and painting the board's visible part of it into an image at the
//   window's scale. The step from the page's neighbour, which sets the text the timed step
//   replaces, is left out. 21 steps of each; medians.
// rss_reading: resident memory of a fresh process with the reading screen live (texts loaded, a
//   page painted), against a fresh bare Qt program's resident memory with one painted
//   QGraphicsView of the same size, plus the three texts' size as UTF-16, the least the app must
//   hold to show them.
#include "interface/reading/Body.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/TextBoard.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/FontRegistry.h"
#include "platform/Stage.h"
#include "services/DataSet.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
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
        m_main = std::make_unique<Startup>();
        m_main->app()->durations().home = 0;
        m_main->app()->durations().reading = 0;
        m_main->stage()->resize(540, 900);
        m_main->start();
        m_ok = waitFor([this] {
            Screen* screen = m_main->app()->current();
            return screen && screen->objectName() == ScreenKeys::HOME && screen->isVisible();
        });
    }
    ~Run() {
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool ok() const { return m_ok; }
    Stage* stage() const { return m_main->stage(); }
    const DataSet& data() const { return m_main->services()->data(); }
    Services& services() const { return *m_main->services(); }
    Screen* screen() const { return m_main->app()->current(); }

    // Milliseconds from the switch to the first painted page.
    double enterReading() {
        QElapsedTimer clock;
        clock.start();
        m_main->app()->go(ScreenKeys::READING);
        if (!waitFor([this] {
                auto* screen = qobject_cast<Reading::ReadingScreen*>(this->screen());
                return screen && screen->isLive();
            }))
            return -1;
        stage()->viewport()->repaint();
        return clock.nsecsElapsed() / 1e6;
    }

private:
    QTemporaryDir m_storage;
    std::unique_ptr<Startup> m_main;
    bool m_ok = false;
};

// The number a child prints as its last line of output; -1 when it failed.
double childFigure(const QString& mode) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double value = child.readAllStandardOutput().trimmed().split('\n').last().toDouble(&ok);
    return ok ? value : -1;
}

// The first reading entry of a fresh run, in milliseconds.
int appFirstEntry() {
    Run run;
    if (!run.ok())
        return 1;
    const double ms = run.enterReading();
    std::printf("%.3f\n", ms);
    return ms < 0 ? 1 : 0;
}

// The same page read, decoded, laid out and painted with plain Qt in a fresh process.
int bareFirstEntry() {
    FontRegistry::registerAll();
    DataSet data;
    // The start set the app holds before the switch: the page division.
    for (auto [field, name] :
         {std::pair{&data.chpPgeVer, "chpPgeVer.txt"}, std::pair{&data.qrnPge, "qrnPge.txt"}}) {
        QFile file(StorageFiles::dta(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        *field = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }
    QGraphicsScene scene(0, 0, 600, 1000);
    QGraphicsView view(&scene);
    view.resize(540, 900);
    view.setTransform(QTransform::fromScale(540 / 600.0, 900 / 1000.0));
    view.show();
    view.viewport()->repaint();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    QStringList* fields[] = {&data.qrnTxtAr, &data.qrnTxtFa, &data.qrnTxtEn};
    for (int i = 0; i < 3; ++i) {
        QFile file(StorageFiles::dta(QLatin1String(TEXTS[i])));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        *fields[i] = QString::fromUtf8(file.readAll()).split(QLatin1Char('@'));
    }
    auto* item = scene.addText(QString());
    QTextDocument* doc = item->document();
    doc->setDocumentMargin(2);
    doc->setDefaultFont(
        FontRegistry::font(Fonts::NASKH, Fonts::getSiz(QStringLiteral("m"), Language::AR)));
    doc->setTextWidth(Reading::TextBoard::SIZE.width());
    doc->setPlainText(QuranPages::pageTextArabic(data, 1, 1) + QStringLiteral(" \n"));
    item->setPos(20, 120);
    view.viewport()->repaint();
    std::printf("%.3f\n", clock.nsecsElapsed() / 1e6);
    return doc->isEmpty() ? 1 : 0;
}

void firstEntry() {
    std::vector<double> app, base;
    for (int i = 0; i < 5; ++i) {
        base.push_back(childFigure(QStringLiteral("--bare-first-entry")));
        app.push_back(childFigure(QStringLiteral("--app-first-entry")));
    }
    if (*std::min_element(app.begin(), app.end()) < 0 ||
        *std::min_element(base.begin(), base.end()) < 0) {
        std::fprintf(stderr, "reading_first_entry: a sample failed\n");
        return;
    }
    const double a = median(app);
    const double b = median(base);
    std::printf("reading_first_entry: %.1f ms | baseline %.1f ms | ratio %.2f\n", a, b,
                b > 0 ? a / b : 0.0);
}

// The longest chapter page of a text, as chapter and page.
std::pair<int, int> longestPage(const DataSet& data, const QString& language) {
    std::pair<int, int> best{1, 1};
    int length = -1;
    for (int chapter = 1; chapter <= 114; ++chapter) {
        for (int page = 1; page <= QuranPages::chapterPages(data, chapter); ++page) {
            const int n =
                static_cast<int>(QuranPages::pageText(data, language, chapter, page).size());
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
    Settings& settings = run.services().settings();
    Selection& selection = run.services().selection();
    settings.textLanguage = QStringLiteral("ar");
    settings.textSize = QStringLiteral("l");
    if (run.enterReading() < 0)
        return;
    auto* screen = qobject_cast<Reading::ReadingScreen*>(run.screen());
    auto* body = screen->child<Reading::Body>(QStringLiteral("bdy"));
    QWidget* viewport = run.stage()->viewport();
    const struct {
        const char* figure;
        QString language;
        QString family;
    } texts[] = {{"page_step", Language::AR, Fonts::NASKH},
                 {"page_step_fa", Language::FA, Fonts::ZAR},
                 {"page_step_en", Language::EN, Fonts::FRANKLIN}};
    for (const auto& t : texts) {
        settings.textLanguage = t.language;
        const auto [chapter, page] = longestPage(run.data(), t.language);
        // Step onto the page from its neighbour each time, so every step sets a new text.
        const int neighbour = page > 1 ? page - 1 : page + 1;
        selection.chapter = static_cast<uint32_t>(chapter);
        const QString text =
            QuranPages::pageText(run.data(), t.language, chapter, page) + QStringLiteral(" \n");
        const QFont font =
            FontRegistry::font(t.family, Fonts::getSiz(settings.textSize, t.language));
        std::vector<double> app, base;
        const QTransform scale = run.stage()->viewportTransform();
        const QSize device =
            scale.mapRect(QRectF(QPointF(), Reading::TextBoard::SIZE)).toAlignedRect().size();
        QImage board(device, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 21; ++i) {
            selection.page = static_cast<uint32_t>(neighbour);
            body->update();
            viewport->repaint();
            QElapsedTimer clock;
            clock.start();
            selection.page = static_cast<uint32_t>(page);
            body->update();
            viewport->repaint();
            app.push_back(clock.nsecsElapsed() / 1e6);

            clock.restart();
            QTextDocument doc;
            doc.setDocumentMargin(2);
            doc.setDefaultFont(font);
            doc.setTextWidth(Reading::TextBoard::SIZE.width());
            doc.setPlainText(text);
            doc.documentLayout()->documentSize();
            // Painted as the board shows it: its visible part, at the window's scale.
            board.fill(Qt::transparent);
            QPainter painter(&board);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            painter.setTransform(scale);
            doc.drawContents(&painter, QRectF(QPointF(), Reading::TextBoard::SIZE));
            painter.end();
            base.push_back(clock.nsecsElapsed() / 1e6);
        }
        const double a = median(app);
        const double b = median(base);
        std::printf("%s: %.2f ms | baseline %.2f ms | ratio %.2f\n", t.figure, a, b,
                    b > 0 ? a / b : 0.0);
    }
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

void rss() {
    double texts = 0;
    for (const char* name : TEXTS) {
        QFile file(StorageFiles::dta(QLatin1String(name)));
        if (file.open(QIODevice::ReadOnly))
            texts += static_cast<double>(QString::fromUtf8(file.readAll()).size()) * 2;
    }
    const double bare = childFigure(QStringLiteral("--bare-rss"));
    const double app = childFigure(QStringLiteral("--app-rss"));
    const double base = bare + texts;
    std::printf("rss_reading: %.1f MiB | baseline %.1f MiB | ratio %.2f\n", app / 1048576,
                base / 1048576, bare > 0 && app > 0 ? app / base : 0.0);
}
} // namespace

int main(int argc, char** argv) {
    // No updated data set of any earlier run is read instead of the shipped one.
    QTemporaryDir storage;
    qputenv("XDG_DATA_HOME", storage.path().toUtf8());
    QApplication qtApp(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--app-rss")
        return appRss();
    if (mode == "--bare-rss")
        return bareRss();
    if (mode == "--app-first-entry")
        return appFirstEntry();
    if (mode == "--bare-first-entry")
        return bareFirstEntry();
    firstEntry();
    pageStep();
    rss();
    return 0;
}
