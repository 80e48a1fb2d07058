// page_gap: the silence between the last sound of one page and the first sound of the next,
// as it reaches a PulseAudio pipe sink: one sink fed by the decoder (continuous mode) against a
// media player that loads the second file when the first one ends. page_join_loss: how much
// sound goes missing (or is added) where the two meet.

#include "platform/PcmPlayer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr int RATE = 44100;

// Everything the pipe sink plays, read off its FIFO as it comes.
class Capture {
public:
    explicit Capture(const QString& fifo) {
        m_fd = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
        m_thread = std::thread([this] { run(); });
    }
    ~Capture() {
        m_stop = true;
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.clear();
    }
    std::vector<int> leftChannel() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }

private:
    void run() {
        std::vector<qint16> buf(4096);
        while (!m_stop) {
            const ssize_t n = m_fd < 0 ? -1 : ::read(m_fd, buf.data(), buf.size() * 2);
            if (n <= 0) {
                usleep(2000);
                continue;
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            for (ssize_t i = 0; i + 1 < n / 2; i += 2)
                m_frames.push_back(buf[size_t(i)]);
        }
    }
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<int> m_frames;
    std::thread m_thread;
};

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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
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

Join gapless(const QAudioDevice& device, const QString& a, const QString& b, Capture& capture) {
    PcmPlayer player;
    player.setDevice(device.id());
    bool loaded = false;
    int ends = 0;
    QObject::connect(&player, &PcmPlayer::loaded, [&] { loaded = true; });
    QObject::connect(&player, &PcmPlayer::ended, [&] { ++ends; });
    player.load(a);
    if (!waitFor([&] { return loaded; }, 10000))
        return {};
    player.queue(b);
    waitFor([&] { return !player.queuedFile().isEmpty(); }, 5000);
    capture.clear();
    player.play(0);
    if (!waitFor([&] { return ends >= 2; }, 20000))
        return {};
    waitFor([] { return false; }, 300);
    return listen(capture.leftChannel());
}

Join reload(const QAudioDevice& device, const QString& a, const QString& b, Capture& capture) {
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
    if (!waitFor([&] { return ends >= 2; }, 20000))
        return {};
    waitFor([] { return false; }, 300);
    return listen(capture.leftChannel());
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString fifo = dir.path() + "/sink.fifo";
    if (mkfifo(fifo.toLocal8Bit().constData(), 0600) != 0) {
        std::fprintf(stderr, "page_gap: cannot make %s\n", qPrintable(fifo));
        return 1;
    }
    // The sink exists before the media devices are first listed.
    const QString sinkName = QStringLiteral("mirvale_gap_%1").arg(getpid());
    QProcess pactl;
    pactl.start("pactl",
                {"load-module", "module-pipe-sink", "sink_name=" + sinkName, "file=" + fifo,
                 "format=s16le", "rate=44100", "channels=2", "use_system_clock_for_timing=yes"});
    pactl.waitForFinished();
    const QString module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    if (pactl.exitCode() != 0 || module.isEmpty()) {
        std::fprintf(stderr, "page_gap: no PulseAudio pipe sink (is a PulseAudio server up?)\n");
        return 1;
    }
    int rc = 0;
    {
        Capture capture(fifo);
        // A silent stream that asks for 10 ms of latency keeps the sink's buffer short, as a
        // sound card's is; with the sink's default two seconds, a new stream's sound would mix
        // over the old one's tail and hide any gap between them.
        QProcess quiet;
        quiet.setStandardInputFile(QStringLiteral("/dev/zero"));
        quiet.start("pacat", {"--playback", "--raw", "--latency-msec=10", "--device=" + sinkName});
        quiet.waitForStarted();
        QApplication app(argc, argv);
        QAudioDevice device;
        for (const QAudioDevice& d : QMediaDevices::audioOutputs())
            if (d.id() == sinkName.toUtf8())
                device = d;
        if (device.isNull()) {
            std::fprintf(stderr, "page_gap: the pipe sink is not listed\n");
            rc = 1;
        } else {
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
        }
        quiet.kill();
        quiet.waitForFinished();
    }
    QProcess::execute("pactl", {"unload-module", module});
    return rc;
}
