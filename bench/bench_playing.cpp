// rss_playing: a fresh process starts the app, opens the reading screen on page 1 of a chapter
// whose first six pages are 20 s noise recordings, and reads its resident memory (printed apart,
// this run's rss_reading); it then opens the player in continuous mode and reads it again when
// page 6 is selected, that is after five whole pages have been fetched and played through a
// PulseAudio null sink at the speed of the clock (100 s). Run with "-player inprocess" or
// "-player native" (a private session bus, the player a desktop gets); the native run's figure
// is rss_playing_native. Left out: what a longer page holds beyond a 20 s one (the player
// decodes as it plays, so the page's length is not held).
//
// Baseline: bare_playing (bare_playing.cpp), plain Qt with the same fonts and page laid out
// playing the same five pages through a QMediaPlayer; what it leaves out is said there.
//
// The process links neither Qt Multimedia nor anything else of the player's: what playing loads
// (the media module, Qt Multimedia, the sound server's client) is in the second figure only.

#include "AudioFixture.h"
#include "PlayingRun.h"
#include "SinkCapture.h"
#include "TestMain.h"

#include "platform/PcmPlayer.h"
#include "services/Recitation.h"
#include "services/Selection.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {
constexpr int RSS_CHP = 33;  // ten pages
constexpr int RSS_PAGES = 6; // five played through, the sixth selected
constexpr int PAGE_SECONDS = 20;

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
            made = made && makeNoise(reciterPage(content.path(), RSS_CHP, k), PAGE_SECONDS, k);
        AudioFixture fix(content.path());
        if (made && enterForPlaying(fix, RSS_CHP, TestPlayer::native())) {
            QTest::qWait(1000);
            const qint64 reading = residentBytes();
            AppHarness::tap(fix.part(QStringLiteral("btnAud")));
            if (QTest::qWaitFor(
                    [&fix] {
                        return int(fix.run.selection().page) == RSS_PAGES && playerSounding(fix);
                    },
                    RSS_PAGES * PAGE_SECONDS * 1000 + 60000)) {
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

// The bare program's resident bytes playing the same pages into a null sink of its own; -1 on a
// failure.
double barePlaying(const QString& self) {
    QTemporaryDir content;
    for (int k = 1; k <= RSS_PAGES; ++k)
        if (!makeNoise(reciterPage(content.path(), RSS_CHP, k), PAGE_SECONDS, k))
            return -1;
    const QString sink = QStringLiteral("mirvale_bare_%1").arg(getpid());
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                 QStringLiteral("sink_name=") + sink});
    pactl.waitForFinished();
    const QString module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    QProcess bare;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SINK"), sink);
    bare.setProcessEnvironment(environment);
    bare.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bare.start(QFileInfo(self).absoluteDir().filePath(QStringLiteral("bare_playing")),
               {content.path(), QString::number(RSS_CHP), QString::number(RSS_PAGES)});
    double bytes = -1;
    if (bare.waitForFinished((RSS_PAGES * PAGE_SECONDS + 120) * 1000) && bare.exitCode() == 0)
        bytes = QString::fromUtf8(bare.readAllStandardOutput()).trimmed().toDouble();
    if (!module.isEmpty())
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module});
    return bytes > 0 ? bytes : -1;
}

void rssPlaying(const QString& self, const QByteArray& player) {
    QProcess child;
    child.start(self, {QStringLiteral("--rss-playing"), QString::fromLatin1(player)});
    if (!child.waitForFinished((RSS_PAGES * PAGE_SECONDS + 120) * 1000) || child.exitCode() != 0) {
        std::fprintf(stderr, "rss_playing: the playing run failed\n");
        return;
    }
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 2)
        return;
    const double reading = values[0].toDouble() / 1048576;
    const double playing = values[1].toDouble() / 1048576;
    const double bare = barePlaying(self) / 1048576;
    if (bare <= 0) {
        std::fprintf(stderr, "rss_playing: the bare playing run failed\n");
        return;
    }
    std::fprintf(stderr, "rss_playing%s: %.1f MiB before playing\n",
                 player == "native" ? "_native" : "", reading);
    std::printf("rss_playing%s: %.1f MiB | baseline %.1f MiB | ratio %.2f\n",
                player == "native" ? "_native" : "", playing, bare, playing / bare);
}
} // namespace

int main(int argc, char** argv) {
    // "--rss-playing PLAYER" is the measured child; "-player PLAYER" the bench itself.
    const bool measured = argc > 2 && qstrcmp(argv[1], "--rss-playing") == 0;
    const QByteArray player =
        argc > 2 && (measured || qstrcmp(argv[1], "-player") == 0) ? argv[2] : "inprocess";
    if (player != "native" && player != "inprocess") {
        std::fprintf(stderr, "-player: native or inprocess\n");
        return 2;
    }
    if (!measured) {
        QCoreApplication app(argc, argv);
        rssPlaying(QCoreApplication::applicationFilePath(), player);
        return 0;
    }
    if (!TestPlayer::choose(player))
        return 1;
    int rc = 1;
    {
        QApplication app(argc, argv);
        rc = rssChild();
    }
    SessionBus::stop();
    return rc;
}
