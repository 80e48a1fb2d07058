// rss_playing: a fresh process starts the app, opens the reading screen on page 1 of a chapter
// whose first six pages are 90 s noise recordings, and reads its resident memory (the baseline,
// this run's rss_reading); it then opens the player in continuous mode and reads it again when
// page 6 is selected, that is after five whole pages have been fetched and played through a
// PulseAudio null sink at the speed of the clock (7.5 minutes).
//
// The process links neither Qt Multimedia nor anything else of the player's: what playing loads
// (the media module, Qt Multimedia, the sound server's client) is in the second figure only.

#include "AudioFixture.h"
#include "PlayingRun.h"
#include "SinkCapture.h"

#include "platform/PcmPlayer.h"
#include "services/Recitation.h"
#include "services/Selection.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {
constexpr int RSS_CHP = 33;  // ten pages
constexpr int RSS_PAGES = 6; // five played through, the sixth selected

// Run in a fresh process: "READING PLAYING" in bytes, or nothing on a failure.
int rssChild() {
    const QString sink = QStringLiteral("mirvale_rss_%1").arg(getpid());
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                 QStringLiteral("sink_name=") + sink});
    pactl.waitForFinished();
    const QString module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    PcmPlayer::setDefaultDevice(sink.toUtf8());
    int rc = 1;
    {
        QTemporaryDir content;
        bool made = true;
        for (int k = 1; k <= RSS_PAGES; ++k)
            made = made && makeNoise(reciterPage(content.path(), RSS_CHP, k), 90, k);
        AudioFixture fix(content.path());
        if (made && enterForPlaying(fix, RSS_CHP)) {
            QTest::qWait(1000);
            const qint64 reading = residentBytes();
            AppHarness::tap(fix.part(QStringLiteral("btnAud")));
            if (QTest::qWaitFor(
                    [&fix] {
                        return int(fix.run.selection().page) == RSS_PAGES &&
                               localPlayerSounding(fix);
                    },
                    RSS_PAGES * 90000 + 60000)) {
                std::printf("%lld %lld\n", qlonglong(reading), qlonglong(residentBytes()));
                rc = 0;
            }
            fix.player().destroy();
        }
    }
    if (!module.isEmpty())
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module});
    return rc;
}

void rssPlaying(const QString& self) {
    QProcess child;
    child.start(self, {QStringLiteral("--rss-playing")});
    if (!child.waitForFinished((RSS_PAGES * 90 + 120) * 1000) || child.exitCode() != 0) {
        std::fprintf(stderr, "rss_playing: the playing run failed\n");
        return;
    }
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 2)
        return;
    const double reading = values[0].toDouble() / 1048576;
    const double playing = values[1].toDouble() / 1048576;
    std::printf("rss_playing: %.1f MiB | baseline %.1f MiB | ratio %.2f\n", playing, reading,
                reading > 0 ? playing / reading : 0.0);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--rss-playing")
        return rssChild();
    rssPlaying(QCoreApplication::applicationFilePath());
    return 0;
}
