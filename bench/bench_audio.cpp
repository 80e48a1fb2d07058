// Run with "-player inprocess" or "-player native" (a private session bus, so the app picks its
// native player as on a desktop); the native run's figures carry the suffix "_native". Every
// figure is put first to a planted fault of known size, and is not printed when its method
// cannot see that fault ("check:" lines give what was planted and what was seen).
//
// page_gap: the longest silence between the first and the last sound when the app plays three
// 1.5 s pages of steady tones in continuous mode, from the reading screen's play button through
// the content server, as it reaches a PulseAudio pipe sink; against a bare QMediaPlayer that
// loads the next file when one ends, over the same files. page_join_loss: how much sound goes
// missing (or is added) over the three pages, from the span between the first and the last
// sound against the 4.5 s of the tones. Left out: the app's start and the time to the first
// sound (the capture starts at the press, the figures at the first sound). Self-checks: a
// 50 ms silence put into a heard run must be seen as a gap of at least 50 ms, and 50 ms cut
// out of one as a loss of at least 45 ms more.
//
// first_page_loss: the app on the reading screen in continuous mode, the player opened on page
// 1 of a chapter whose pages are 90 s of noise: what the pipe sink plays from the first sample
// until 12 s of the page have been heard (by then page 2 has been fetched, opened and queued),
// followed sample by sample against the decoder's output of page 1; the figure is the time of
// the samples lost, repeated or added on the way. Its baseline is not measured: 0 ms, nothing
// lost, is what a listener is owed. Self-check: 10 ms cut out of what was heard must add at
// least 9 ms to the figure.
//
// rate_change_stall: the same run goes on playing page 1 after those 12 s; the longest time the
// UI thread is held from its timers (a 1 ms precise timer on it: the longest wait between two of
// its ticks, less the 1 ms), over three 2 s windows that each begin with a speed change (fast,
// normal, fast) made on the player in use as its speed button makes it, against the same over
// three 2 s windows of the same playback without a change. Self-check: a 50 ms block planted on
// the UI thread must be read as at least 45 ms.

#include "AudioFixture.h"
#include "PlayingRun.h"
#include "SinkCapture.h"
#include "SinkDevice.h"
#include "TestMain.h"

#include "platform/Node.h"
#include "platform/PcmFormat.h"
#include "platform/PcmPlayer.h"
#include "services/AudioPlayer.h"
#include "services/Recitation.h"
#include "services/Selection.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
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
constexpr int TONES = 3;
constexpr int TONE_MS = 1500;
bool g_native = false;

// A figure's name as this run prints it.
QByteArray named(const char* figure) {
    return QByteArray(figure) + (g_native ? "_native" : "");
}

struct Join {
    double gapMs = -1;  // the longest silence between the first and the last sound
    double lossMs = -1; // how far the sound's span falls short of (or overruns) the tones
};

// What was heard of the tones played one after the other; nothing unless most of them was heard.
Join listen(const std::vector<int>& frames) {
    constexpr int QUIET = 200;
    size_t first = 0;
    while (first < frames.size() && std::abs(frames[first]) < QUIET)
        ++first;
    size_t last = frames.size();
    while (last > first && std::abs(frames[last - 1]) < QUIET)
        --last;
    const double total = TONES * TONE_MS;
    if (double(last - first) < total * RATE / 1000 * 0.9)
        return {};
    size_t longest = 0;
    size_t run = 0;
    for (size_t i = first; i < last; ++i) {
        run = std::abs(frames[i]) < QUIET ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const double span = double(last - first) * 1000.0 / RATE;
    return {double(longest) * 1000.0 / RATE, std::abs(total - span)};
}

std::vector<int> toInts(const std::vector<qint16>& left) {
    return std::vector<int>(left.begin(), left.end());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Whether listen() sees a gap and a loss of known size planted into a run as heard: 50 ms of
// silence put in a third of the way through, and 50 ms cut out two thirds of the way.
bool joinSeesPlanted(const std::vector<int>& heard, const Join& found) {
    constexpr size_t PLANT = RATE / 20;
    std::vector<int> gap = heard;
    gap.insert(gap.begin() + std::ptrdiff_t(gap.size() / 3), PLANT, 0);
    std::vector<int> cut = heard;
    cut.erase(cut.begin() + std::ptrdiff_t(cut.size() * 2 / 3),
              cut.begin() + std::ptrdiff_t(cut.size() * 2 / 3 + PLANT));
    const Join withGap = listen(gap);
    const Join withCut = listen(cut);
    std::printf("check: %s sees a planted 50.0 ms silence as %.1f ms; %s a planted 50.0 ms cut "
                "as %.1f ms more\n",
                named("page_gap").constData(), withGap.gapMs, named("page_join_loss").constData(),
                withCut.lossMs - found.lossMs);
    return withGap.gapMs >= 50 && withCut.lossMs - found.lossMs >= 45;
}

// The bare way: a media player that loads the next file when one ends.
std::vector<int> reload(const QAudioDevice& device, const QStringList& files,
                        SinkCapture& capture) {
    QMediaPlayer player;
    QAudioOutput output(device);
    player.setAudioOutput(&output);
    int ends = 0;
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged,
                     [&](QMediaPlayer::MediaStatus status) {
                         if (status != QMediaPlayer::EndOfMedia)
                             return;
                         if (++ends < files.size()) {
                             player.setSource(QUrl::fromLocalFile(files[ends]));
                             player.play();
                         }
                     });
    capture.clear();
    player.setSource(QUrl::fromLocalFile(files[0]));
    player.play();
    if (!QTest::qWaitFor([&] { return ends >= files.size(); }, 20000))
        return {};
    QTest::qWait(300);
    return toInts(capture.left());
}

constexpr int CHP = 32; // three pages

// The app's way: the reading screen's play button in continuous mode, through the content
// server, until the third page has been heard out.
std::vector<int> appJoin(const QString& root, SinkCapture& capture) {
    AudioFixture fix(root);
    if (!enterForPlaying(fix, CHP, g_native))
        return {};
    capture.clear();
    AppHarness::tap(fix.part(QStringLiteral("btnAud")));
    const bool heard = QTest::qWaitFor(
        [&fix] { return int(fix.run.selection().page) == TONES && playerSounding(fix); }, 20000);
    QTest::qWait(TONE_MS + 800);
    fix.player().destroy();
    return heard ? toInts(capture.left()) : std::vector<int>();
}

void pageJoin(const QAudioDevice& device, SinkCapture& capture) {
    QTemporaryDir dir;
    const QString root = makeShortContent(dir, CHP, TONES, TONE_MS);
    if (root.isEmpty()) {
        std::fprintf(stderr, "page_gap: cannot make the recordings\n");
        return;
    }
    QStringList files;
    for (int k = 1; k <= TONES; ++k)
        files << reciterPage(root, CHP, k);
    // The media player's join varies from run to run: the median of three of each.
    std::vector<double> ourGap, ourLoss, baseGap, baseLoss;
    for (int run = 0; run < 3; ++run) {
        const std::vector<int> app = appJoin(root, capture);
        const std::vector<int> bare = reload(device, files, capture);
        const Join ours = listen(app);
        const Join base = listen(bare);
        if (ours.gapMs < 0 || base.gapMs < 0) {
            std::fprintf(stderr, "page_gap: a run was not heard through\n");
            return;
        }
        if (run == 0 && (!joinSeesPlanted(app, ours) || !joinSeesPlanted(bare, base))) {
            std::fprintf(stderr, "page_gap: the method cannot see a planted fault\n");
            return;
        }
        ourGap.push_back(ours.gapMs);
        ourLoss.push_back(ours.lossMs);
        baseGap.push_back(base.gapMs);
        baseLoss.push_back(base.lossMs);
    }
    const auto line = [](const char* name, double ours, double base) {
        std::printf("%s: %.1f ms | baseline %.1f ms | ratio %.3f\n", named(name).constData(), ours,
                    base, base > 0 ? ours / base : 0.0);
    };
    line("page_gap", median(ourGap), median(baseGap));
    // Sound lost (or added) where the pages meet.
    line("page_join_loss", median(ourLoss), median(baseLoss));
}

// The longest time the thread is held from a 1 ms precise timer of its own while `window` ms
// pass, after `first` has run in the window's first turn. The dispatcher's own awake and
// aboutToBlock signals cannot serve: the glib dispatcher does not send them around every turn.
double longestStall(int window, const std::function<void()>& first) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop loop;
    probe.start();
    last = clock.nsecsElapsed();
    QTimer::singleShot(0, &loop, first);
    QTimer::singleShot(window, &loop, &QEventLoop::quit);
    loop.exec();
    probe.stop();
    return std::max(0.0, double(longest) / 1e6 - 1);
}

// Whether longestStall() reads a 50 ms block planted on the thread as one.
bool stallSeesPlanted() {
    const double seen = longestStall(500, [] { QThread::msleep(50); });
    std::printf("check: %s sees a planted 50.0 ms block as %.1f ms\n",
                named("rate_change_stall").constData(), seen);
    return seen >= 45;
}

// Whether follow() counts 10 ms cut out of what was heard, 3 s into the page.
bool followSeesPlanted(const std::vector<qint16>& heard, const std::vector<qint16>& expected,
                       const Following& found) {
    const qint64 at = found.start + 3 * RATE;
    if (found.start < 0 || at + RATE / 100 >= qint64(heard.size()))
        return false;
    std::vector<qint16> cut = heard;
    cut.erase(cut.begin() + std::ptrdiff_t(at), cut.begin() + std::ptrdiff_t(at + RATE / 100));
    const Following f = follow(cut, expected);
    const double before = double(found.lost + found.doubled + found.inserted) * 1000 / RATE;
    const double after = double(f.lost + f.doubled + f.inserted) * 1000 / RATE;
    std::printf("check: %s sees a planted 10.0 ms cut as %.1f ms more\n",
                named("first_page_loss").constData(), after - before);
    return after - before >= 9;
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
        if (!enterForPlaying(fix, CHP, g_native)) {
            std::fprintf(stderr, "first_page_loss: the reading screen did not come up\n");
            return;
        }
        capture.clear();
        AppHarness::tap(fix.part(QStringLiteral("btnAud")));
        if (!QTest::qWaitFor(
                [&fix] { return playerSounding(fix) && fix.player().position() > 12000; }, 60000))
            std::fprintf(stderr, "first_page_loss: the page did not play for 12 s\n");
        heard = capture.left();
        // Page 1 plays on; the speed button is pressed as a listener presses it (fast, normal,
        // fast).
        Node* speed = fix.part(QStringLiteral("btnSpd"));
        double change = 0;
        double steady = 0;
        for (int press = 0; press < 3 && speed; ++press) {
            if (!playerSounding(fix))
                break;
            steady = std::max(steady, longestStall(2000, [] {}));
            change = std::max(change, longestStall(2000, [speed] { AppHarness::tap(speed); }));
        }
        if (playerSounding(fix) && stallSeesPlanted())
            stall = {change, steady};
        fix.player().destroy();
    }
    // The page from the end of the player's fade-in on: its first 5 ms are heard attenuated by
    // design, and the page is found by its first samples.
    const std::vector<qint16> expected =
        decodedLeft(reciterPage(root, CHP, 1), PcmFormat::FADE_FRAMES);
    const Following f = follow(heard, expected);
    if (f.start < 0 || f.matched < 10 * RATE) {
        std::fprintf(stderr, "first_page_loss: the page was not heard (%s)\n",
                     qPrintable(f.describe()));
        return;
    }
    if (followSeesPlanted(heard, expected, f)) {
        const double ms = double(f.lost + f.doubled + f.inserted) * 1000 / RATE;
        std::printf("%s: %.1f ms | baseline 0 ms | ratio %s\n",
                    named("first_page_loss").constData(), ms, ms > 0 ? "inf" : "0.000");
    } else {
        std::fprintf(stderr, "first_page_loss: the method cannot see a planted cut\n");
    }
    if (stall.second >= 0)
        std::printf("%s: %.3f ms | baseline %.3f ms | ratio %.2f\n",
                    named("rate_change_stall").constData(), stall.first, stall.second,
                    stall.second > 0 ? stall.first / stall.second : 0.0);
    else
        std::fprintf(stderr, "rate_change_stall: no figure (playback stopped, or the method cannot "
                             "see a planted block)\n");
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray player = argc > 2 && qstrcmp(argv[1], "-player") == 0 ? argv[2] : "inprocess";
    if (!TestPlayer::choose(player)) {
        std::fprintf(stderr, "-player: native or inprocess\n");
        return 2;
    }
    g_native = TestPlayer::native();
    int rc = 0;
    {
        // The sink exists before the media devices are first listed.
        SinkCapture capture;
        QApplication app(argc, argv);
        const QAudioDevice device = SinkDevice::use(capture, "page_gap");
        if (device.isNull())
            return 1;
        pageJoin(device, capture);
        std::fflush(stdout);
        appPlayback(capture);
    }
    SessionBus::stop();
    return rc;
}
