// page_gap: the silence between the last sound of one page and the first sound of the next,
// as it reaches a PulseAudio pipe sink: one sink fed by the decoder (continuous mode) against a
// media player that loads the second file when the first one ends. page_join_loss: how much
// sound goes missing (or is added) where the two meet, from the span between the first and the
// last sound of both tones.
//
// first_page_loss: the app on the reading screen in continuous mode, the player opened on page
// 1 of a chapter whose pages are 90 s of noise: what the pipe sink plays from the first sample
// until 12 s of the page have been heard (by then page 2 has been fetched, opened and queued),
// followed sample by sample against the decoder's output of page 1; the figure is the time of
// the samples lost, repeated or added on the way. Its baseline is not measured: 0 ms, nothing
// lost, is what a listener is owed.
//
// rate_change_stall: the same run goes on playing page 1 after those 12 s; the longest time the
// UI thread spends in one turn of its event loop (from waking to blocking again), over three 2 s
// windows that each begin with a speed change (fast, normal, fast), against the same over three
// 2 s windows of the same playback without a change. The change is the call that the native
// player makes on its PcmPlayer (setRate), made here on the in-process player's, as no session
// bus runs for the native player.

#include "AudioFixture.h"
#include "PlayingRun.h"
#include "SinkCapture.h"

#include "platform/PcmPlayer.h"
#include "services/AudioPlayer.h"
#include "services/Recitation.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {
constexpr int RATE = 44100;

struct Join {
    double gapMs = -1;  // the longest silence between the first and the last sound
    double lossMs = -1; // how far the sound's span falls short of (or overruns) both tones
};

// What was heard of two 1.5 s tones played one after the other; nothing unless most of both
// was heard.
Join listen(const std::vector<int>& frames) {
    constexpr int QUIET = 200;
    size_t first = 0;
    while (first < frames.size() && std::abs(frames[first]) < QUIET)
        ++first;
    size_t last = frames.size();
    while (last > first && std::abs(frames[last - 1]) < QUIET)
        --last;
    if (last < first + size_t(RATE) * 28 / 10)
        return {};
    size_t longest = 0;
    size_t run = 0;
    for (size_t i = first; i < last; ++i) {
        run = std::abs(frames[i]) < QUIET ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const double span = double(last - first) * 1000.0 / RATE;
    return {double(longest) * 1000.0 / RATE, std::abs(3000.0 - span)};
}

std::vector<int> toInts(const std::vector<qint16>& left) {
    return std::vector<int>(left.begin(), left.end());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

QString tone(const QString& dir, const QString& name, int hz) {
    const QString wav = dir + '/' + name + ".wav";
    const QString mp3 = dir + '/' + name + ".mp3";
    // Steady tones with no fade, so any silence between them is the players'.
    QProcess::execute("sox", {"-q", "-n", "-r", "44100", "-c", "1", "-b", "16", wav, "synth", "1.5",
                              "sine", QString::number(hz), "gain", "-6"});
    QProcess::execute("lame", {"--quiet", "-b", "128", wav, mp3});
    return mp3;
}

Join gapless(const QAudioDevice& device, const QString& a, const QString& b, SinkCapture& capture) {
    PcmPlayer player;
    player.setDevice(device.id());
    bool loaded = false;
    int ends = 0;
    QObject::connect(&player, &PcmPlayer::loaded, [&] { loaded = true; });
    QObject::connect(&player, &PcmPlayer::ended, [&] { ++ends; });
    player.load(a);
    if (!QTest::qWaitFor([&] { return loaded; }, 10000))
        return {};
    player.queue(b);
    if (!QTest::qWaitFor([&] { return !player.queuedFile().isEmpty(); }, 5000))
        return {};
    capture.clear();
    player.play(0);
    if (!QTest::qWaitFor([&] { return ends >= 2; }, 20000))
        return {};
    QTest::qWait(300);
    return listen(toInts(capture.left()));
}

Join reload(const QAudioDevice& device, const QString& a, const QString& b, SinkCapture& capture) {
    QMediaPlayer player;
    QAudioOutput output(device);
    player.setAudioOutput(&output);
    int ends = 0;
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status != QMediaPlayer::EndOfMedia)
                             return;
                         if (++ends == 1) {
                             player.setSource(QUrl::fromLocalFile(b));
                             player.play();
                         }
                     });
    capture.clear();
    player.setSource(QUrl::fromLocalFile(a));
    player.play();
    if (!QTest::qWaitFor([&] { return ends >= 2; }, 20000))
        return {};
    QTest::qWait(300);
    return listen(toInts(capture.left()));
}

constexpr int CHP = 32; // three pages

// The longest turn of the thread's event loop while `window` ms pass, after `first` has run in
// the window's first turn.
double longestTurn(int window, const std::function<void()>& first) {
    QElapsedTimer clock;
    clock.start();
    qint64 awake = -1;
    qint64 longest = 0;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const auto a = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake,
                                    [&] { awake = clock.nsecsElapsed(); });
    const auto b = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (awake >= 0)
            longest = std::max(longest, clock.nsecsElapsed() - awake);
        awake = -1;
    });
    QEventLoop loop;
    QTimer::singleShot(0, &loop, first);
    QTimer::singleShot(window, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(a);
    QObject::disconnect(b);
    return double(longest) / 1e6;
}

void appPlayback(SinkCapture& capture) {
    QTemporaryDir content;
    const QString root = content.path();
    if (!makeNoise(reciterPage(root, CHP, 1), 90, 1) ||
        !makeNoise(reciterPage(root, CHP, 2), 90, 2) ||
        !makeNoise(reciterPage(root, CHP, 3), 3, 3)) {
        std::fprintf(stderr, "first_page_loss: cannot make the recordings\n");
        return;
    }
    std::vector<qint16> heard;
    std::pair<double, double> stall{-1, -1};
    {
        AudioFixture fix(root);
        if (!enterForPlaying(fix, CHP)) {
            std::fprintf(stderr, "first_page_loss: the reading screen did not come up\n");
            return;
        }
        capture.clear();
        AppHarness::tap(fix.part(QStringLiteral("btnAud")));
        if (!QTest::qWaitFor(
                [&fix] { return localPlayerSounding(fix) && fix.player().position() > 12000; },
                60000))
            std::fprintf(stderr, "first_page_loss: the page did not play for 12 s\n");
        heard = capture.left();
        // Page 1 plays on; the player's rate changes as the native player changes it.
        PcmPlayer* player = fix.player().player().pcm();
        double change = 0;
        double steady = 0;
        for (double rate : {1.375, 1.0, 1.375}) {
            if (!player || !player->isPlaying())
                break;
            steady = std::max(steady, longestTurn(2000, [] {}));
            change = std::max(change, longestTurn(2000, [player, rate] { player->setRate(rate); }));
        }
        stall = {change, steady};
        fix.player().destroy();
    }
    const Following f = follow(heard, decodedLeft(reciterPage(root, CHP, 1)));
    if (f.start < 0 || f.matched < 10 * RATE) {
        std::fprintf(stderr, "first_page_loss: the page was not heard (%s)\n",
                     qPrintable(f.describe()));
        return;
    }
    const double ms = double(f.lost + f.doubled + f.inserted) * 1000 / RATE;
    std::printf("first_page_loss: %.1f ms | baseline 0 ms | ratio %s\n", ms,
                ms > 0 ? "inf" : "0.000");
    if (stall.second > 0)
        std::printf("rate_change_stall: %.3f ms | baseline %.3f ms | ratio %.2f\n", stall.first,
                    stall.second, stall.first / stall.second);
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    int rc = 0;
    {
        // The sink exists before the media devices are first listed.
        SinkCapture capture;
        QApplication app(argc, argv);
        QAudioDevice device;
        for (const QAudioDevice& d : QMediaDevices::audioOutputs())
            if (d.id() == capture.deviceId())
                device = d;
        if (!capture.isReady() || device.isNull()) {
            std::fprintf(stderr, "page_gap: %s\n", qPrintable(capture.why()));
            return 1;
        }
        PcmPlayer::setDefaultDevice(capture.deviceId());
        const QString a = tone(dir.path(), "a", 440);
        const QString b = tone(dir.path(), "b", 660);
        // The media player's join varies from run to run: the median of three of each.
        std::vector<double> ourGap, ourLoss, baseGap, baseLoss;
        for (int run = 0; run < 3; ++run) {
            const Join ours = gapless(device, a, b, capture);
            const Join base = reload(device, a, b, capture);
            if (ours.gapMs < 0 || base.gapMs < 0) {
                std::fprintf(stderr, "page_gap: a run was not heard through\n");
                rc = 1;
                break;
            }
            ourGap.push_back(ours.gapMs);
            ourLoss.push_back(ours.lossMs);
            baseGap.push_back(base.gapMs);
            baseLoss.push_back(base.lossMs);
        }
        if (rc == 0) {
            const auto line = [](const char* name, double ours, double base) {
                std::printf("%s: %.1f ms | baseline %.1f ms | ratio %.3f\n", name, ours, base,
                            base > 0 ? ours / base : 0.0);
            };
            line("page_gap", median(ourGap), median(baseGap));
            // Sound lost (or added) where the pages meet.
            line("page_join_loss", median(ourLoss), median(baseLoss));
        }
        std::fflush(stdout);
        appPlayback(capture);
    }
    return rc;
}
