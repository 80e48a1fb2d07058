// chapter_keep: the time to keep chapter 2's 48 pages for offline listening from the local
// content server (fetched a few at a time, checked by decoding, put in place), against curl
// fetching the same files into a folder with as many parallel connections.
#include "AudioFixture.h"

#include "services/OfflineRecordings.h"
#include "services/Quran.h"
#include "services/Services.h"
#include "services/Strings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int CHAPTER = 2;
constexpr int PAGES = 48;
constexpr int CONNECTIONS = 3;
constexpr int ROUNDS = 3;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AudioFixture fix;
    if (!fix.start()) {
        std::fprintf(stderr, "chapter_keep: the app or the content server did not start\n");
        return 1;
    }
    fix.server.setFault(QStringLiteral("/upd/"), QStringLiteral("status=404"));
    OfflineRecordings& offline = fix.run.services().offline();
    offline.setConnections(CONNECTIONS);

    QStringList urls;
    for (int page = 1; page <= PAGES; ++page)
        urls << fix.server.url(QStringLiteral("/Audio-quran/_qaari1/") +
                               Strings::threeDigits(unsigned(CHAPTER)) + QStringLiteral("/Page") +
                               Strings::threeDigits(unsigned(Quran::quranPage(CHAPTER, page))) +
                               QStringLiteral(".mp3"));

    std::vector<double> kept;
    std::vector<double> fetched;
    for (int round = 0; round < ROUNDS; ++round) {
        offline.removeChapter(QStringLiteral("ar1"), CHAPTER);
        QElapsedTimer clock;
        clock.start();
        // Waits in the event loop, as the app does: a test wait that sleeps between looks would
        // hold every reply back for its sleep and measure the sleeps.
        QEventLoop loop;
        auto whole = [&] {
            return offline.keptPages(QStringLiteral("ar1"), CHAPTER) == PAGES &&
                   !offline.isFetching();
        };
        QObject::connect(&offline, &OfflineRecordings::changed, &loop, [&] {
            if (whole())
                loop.quit();
        });
        QObject::connect(&offline, &OfflineRecordings::done, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        offline.keep(QStringLiteral("ar1"), {CHAPTER});
        if (!whole())
            loop.exec();
        if (!whole()) {
            std::fprintf(stderr, "chapter_keep: the chapter was not kept\n");
            return 1;
        }
        kept.push_back(clock.elapsed());

        QTemporaryDir into;
        QStringList args = {QStringLiteral("-s"),
                            QStringLiteral("--no-progress-meter"),
                            QStringLiteral("--fail"),
                            QStringLiteral("--parallel"),
                            QStringLiteral("--parallel-max"),
                            QString::number(CONNECTIONS)};
        for (int i = 0; i < urls.size(); ++i)
            args << QStringLiteral("-o")
                 << into.filePath(QString::number(i) + QStringLiteral(".mp3")) << urls.at(i);
        clock.restart();
        if (QProcess::execute(QStringLiteral("curl"), args) != 0) {
            std::fprintf(stderr, "chapter_keep: curl failed\n");
            return 1;
        }
        fetched.push_back(clock.elapsed());
    }
    const double k = median(kept);
    const double c = median(fetched);
    std::printf("chapter_keep: %.0f ms | baseline %.0f ms | ratio %.2f\n", k, c, k / c);
    return 0;
}
