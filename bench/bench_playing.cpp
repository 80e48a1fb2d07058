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

// A PulseAudio null sink named after `prefix` and this process, loaded for the object's life.
class NullSink {
public:
    explicit NullSink(const char* prefix)
        : m_name(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(getpid())) {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                     QStringLiteral("sink_name=") + m_name});
        pactl.waitForFinished();
        m_module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    }
    ~NullSink() {
        if (!m_module.isEmpty())
            QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), m_module});
    }
    NullSink(const NullSink&) = delete;
    NullSink& operator=(const NullSink&) = delete;
    QString name() const { return m_name; }

private:
    QString m_name;
    QString m_module;
};

// The measured pages' recordings in `content`, noise distinct for each page; false when one
// could not be made.
bool makePages(const QTemporaryDir& content) {
    for (int k = 1; k <= RSS_PAGES; ++k) {
        if (!makeNoise(reciterPage(content.path(), RSS_CHP, k), PAGE_SECONDS, k))
            return false;
    }
    return true;
}

// Run in a fresh process: "READING PLAYING" in bytes, or nothing on a failure.
int rssChild() {
    const NullSink sink("mirvale_rss");
    PcmPlayer::setDefaultDevice(sink.name().toUtf8());
    int rc = 1;
    {
        QTemporaryDir content;
        const bool made = makePages(content);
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
    return rc;
}

// The bare program's resident bytes playing the same pages into a null sink of its own; -1 on a
// failure.
double barePlaying(const QString& self) {
    QTemporaryDir content;
    if (!makePages(content))
        return -1;
    const NullSink sink("mirvale_bare");
    QProcess bare;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SINK"), sink.name());
    bare.setProcessEnvironment(environment);
    bare.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bare.start(QFileInfo(self).absoluteDir().filePath(QStringLiteral("bare_playing")),
               {content.path(), QString::number(RSS_CHP), QString::number(RSS_PAGES)});
    double bytes = -1;
    if (bare.waitForFinished((RSS_PAGES * PAGE_SECONDS + 120) * 1000) && bare.exitCode() == 0)
        bytes = QString::fromUtf8(bare.readAllStandardOutput()).trimmed().toDouble();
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
