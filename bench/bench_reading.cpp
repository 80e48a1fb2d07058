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
// reading_first_text: from the home screen's Read press (its OK button, pressed as a finger
//   does) to the end of the first painted frame that shows the page text (the text block
//   visible, not wholly faded, laid out and inside the window), in a fresh process with the
//   entry animation at its prescribed first-run length, which is part of the wait; the same
//   run's press-to-live time (the whole entry) is printed beside it. Baseline: the bare program
//   of reading_first_entry (texts read, decoded and split, the page laid out and painted).
//   Left out: everything before the press. Five samples of each, alternating; medians.
// page_step, page_step_fa, page_step_en: one page step onto the longest chapter page of the
//   Arabic, Persian and English text at size "l" (text set, the window painted, then the event
//   loop turned until the page is wholly laid out, and painted again, in a warm reading
//   screen), against laying out the same text in a bare QTextDocument of the same width, font
//   and size and painting the board's visible part of it into an image at the window's scale.
//   The step from the page's neighbour, which sets the text the timed step replaces, is left
//   out. 21 steps of each; medians.
// rss_reading: resident memory of a fresh process with the reading screen live (texts loaded, a
//   page painted), against a fresh bare Qt program with the same fonts registered that lays out
//   the same page (chapter 1, page 1, Arabic, size "m") in a QTextDocument in one painted
//   QGraphicsView of the same size, plus the three texts' size as UTF-16, the least the app must
//   hold to show them. The app's run enters with the entry animation at its first-run length
//   (the page is laid out meanwhile, as for a user) and is measured after a second on the page
//   with its event loop turning, the home screen it left deleted as a user's loop deletes it. Left
//   out of the baseline: the home screen's data files and artwork the app has loaded on the way,
//   and its controls.
#include "AppHarness.h"
#include "BarePage.h"
#include "FrameWatch.h"
#include "interface/reading/Body.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/TextBoard.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/FontRegistry.h"
#include "platform/PageText.h"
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
#include <QEventLoop>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <malloc.h>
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

// The figure from the medians of the app's samples and the baseline's, in milliseconds with
// `decimals` places; false, said on standard error, when a sample failed.
bool printMedians(const char* figure, const std::vector<double>& app,
                  const std::vector<double>& base, int decimals) {
    if (*std::min_element(app.begin(), app.end()) < 0 ||
        *std::min_element(base.begin(), base.end()) < 0) {
        std::fprintf(stderr, "%s: a sample failed\n", figure);
        return false;
    }
    const double a = median(app);
    const double b = median(base);
    std::printf("%s: %.*f ms | baseline %.*f ms | ratio %.2f\n", figure, decimals, a, decimals, b,
                b > 0 ? a / b : 0.0);
    return true;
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
    // With `entry`, the reading screen's entry animation keeps its first-run length.
    explicit Run(bool entry = false) {
        qputenv("XDG_DATA_HOME", m_storage.path().toUtf8());
        m_main = std::make_unique<Startup>();
        m_main->app()->durations().home = 0;
        if (!entry)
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
        const double ms = clock.nsecsElapsed() / 1e6;
        // The home screen left is deleted on the loop's next turn; the bench turns the loop by
        // hand, outside exec(), where that turn never comes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ms;
    }

private:
    QTemporaryDir m_storage;
    std::unique_ptr<Startup> m_main;
    bool m_ok = false;
};

// The first item of type T at or below `root`, in the display tree.
template <class T> T* findItem(QGraphicsItem* root) {
    std::vector<QGraphicsItem*> below{root};
    while (!below.empty()) {
        QGraphicsItem* item = below.back();
        below.pop_back();
        if (auto* found = dynamic_cast<T*>(item))
            return found;
        for (QGraphicsItem* child : item->childItems())
            below.push_back(child);
    }
    return nullptr;
}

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
    if (!BarePage::readPageDivision(data))
        return 1;
    QGraphicsScene scene(0, 0, 600, 1000);
    QGraphicsView view(&scene);
    BarePage::show(view);
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    QStringList* fields[] = {&data.qrnTxtAr, &data.qrnTxtFa, &data.qrnTxtEn};
    for (int i = 0; i < 3; ++i) {
        if (!BarePage::read(*fields[i], TEXTS[i], QLatin1Char('@')))
            return 1;
    }
    QTextDocument* doc = BarePage::addPage(scene, data, 1, 1, false);
    view.viewport()->repaint();
    std::printf("%.3f\n", clock.nsecsElapsed() / 1e6);
    return doc->isEmpty() ? 1 : 0;
}

// The page text as a reader sees it: shown, not wholly faded, laid out and inside the window.
bool textShows(Screen* screen, const Stage* stage) {
    auto* reading = qobject_cast<Reading::ReadingScreen*>(screen);
    const auto* block = reading ? findItem<Reading::PageTextBlock>(reading) : nullptr;
    const PageText* text = block ? block->field() : nullptr;
    if (!text || !text->isVisible() || text->effectiveOpacity() <= 0 || text->textHeight() <= 0)
        return false;
    const QRectF window = stage->mapToScene(stage->viewport()->rect()).boundingRect();
    return window.intersects(text->sceneBoundingRect());
}

// The Read press to the first painted frame with the page text, then to the screen's being
// live, in a fresh run with the reading screen's entry at its first-run length.
int appFirstText() {
    QTemporaryDir storage;
    qputenv("XDG_DATA_HOME", storage.path().toUtf8());
    Startup main;
    main.app()->durations().home = 0;
    main.stage()->resize(540, 900);
    main.start();
    if (!waitFor([&main] {
            auto* screen = main.app()->current();
            return screen && screen->objectName() == ScreenKeys::HOME && screen->isVisible();
        }))
        return 1;
    Node* read = main.app()->current()->child<Node>(QStringLiteral("btnOk"));
    if (!read)
        return 1;
    QElapsedTimer clock;
    double shown = -1;
    FrameWatch watch(main.stage()->viewport(), [&] {
        if (shown < 0 && textShows(main.app()->current(), main.stage()))
            shown = clock.nsecsElapsed() / 1e6;
    });
    clock.start();
    AppHarness::tap(read);
    if (!waitFor([&] {
            auto* screen = qobject_cast<Reading::ReadingScreen*>(main.app()->current());
            return shown >= 0 && screen && screen->isLive();
        }))
        return 1;
    std::printf("%.3f\n%.3f\n", clock.nsecsElapsed() / 1e6, shown);
    return 0;
}

void firstText() {
    std::vector<double> app, live, base;
    for (int i = 0; i < 5; ++i) {
        base.push_back(childFigure(QStringLiteral("--bare-first-entry")));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--app-first-text")});
        const bool ok = child.waitForFinished(60000) &&
                        child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
        app.push_back(ok && lines.size() >= 2 ? lines.last().toDouble() : -1);
        live.push_back(ok && lines.size() >= 2 ? lines[lines.size() - 2].toDouble() : -1);
    }
    if (!printMedians("reading_first_text", app, base, 1))
        return;
    std::printf("reading_entry_live: %.1f ms (the Read press to the reading screen live: its whole "
                "entry animation)\n",
                median(live));
}

void firstEntry() {
    std::vector<double> app, base;
    for (int i = 0; i < 5; ++i) {
        base.push_back(childFigure(QStringLiteral("--bare-first-entry")));
        app.push_back(childFigure(QStringLiteral("--app-first-entry")));
    }
    printMedians("reading_first_entry", app, base, 1);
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
    auto* block = findItem<Reading::PageTextBlock>(screen);
    PageText* pageText = block ? block->field() : nullptr;
    if (!pageText) {
        std::fprintf(stderr, "page_step: no page text on the reading screen\n");
        return;
    }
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
            // The rest of a long page is laid out from the event loop; the step ends when all
            // of it is, and painted.
            while (pageText && !pageText->isLaidOut())
                QCoreApplication::processEvents();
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
        printMedians(t.figure, app, base, 2);
    }
}

int appRss() {
    // The page is wholly laid out during the entry, as for a user.
    Run run(true);
    if (!run.ok() || run.enterReading() < 0)
        return 1;
    // A second on the page, the loop turning as it does for a user.
    QEventLoop idle;
    QTimer::singleShot(1000, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("%.0f\n", residentBytes());
    return 0;
}

int bareRss() {
    FontRegistry::registerAll();
    DataSet data;
    if (!BarePage::readPageDivision(data) ||
        !BarePage::read(data.qrnTxtAr, TEXTS[0], QLatin1Char('@')))
        return 1;
    QGraphicsScene scene(0, 0, 600, 1000);
    BarePage::addPage(scene, data, 1, 1, true);
    // The texts are counted apart, as UTF-16, by the caller: what reading them took is handed
    // back to the system.
    data.qrnTxtAr.clear();
    malloc_trim(0);
    QGraphicsView view(&scene);
    BarePage::show(view);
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
    if (mode == "--app-first-text")
        return appFirstText();
    firstEntry();
    firstText();
    pageStep();
    rss();
    return 0;
}
