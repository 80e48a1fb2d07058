// seek_silence: the time from a seek request to the first sample of the new place heard at a
// PulseAudio pipe sink. The app's player (the in-process one, over its PcmPlayer) plays 20 s of
// noise and is moved to five places while it sounds; each time, the heard samples from the
// request on are searched for the decoded page at the new place. Its baseline is a bare
// QAudioSink on the same sink, started at each of the same places on the decoded page, from its
// start() to the first sample heard.
//
// pause_delay: the time from a pause request to the silence at the end of its fade-out, heard at
// the sink, five times while the app's player sounds; its baseline is the same bare QAudioSink
// suspended at the same places, from its suspend() to the silence.
//
// The figures are the medians of the five. Both methods are first put to a planted delay of known
// length, and the bench fails when they do not see it.

#include "SinkCapture.h"
#include "SinkDevice.h"

#include "platform/PcmFormat.h"
#include "services/InProcessPlayer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int RATE = PcmFormat::RATE;
// Samples past the new place that are looked for, beyond any fade-in at the start.
constexpr qint64 PROBE_AT = 2048;
constexpr qint64 PROBE_LENGTH = 512;
const qint64 TARGETS_MS[] = {11000, 4000, 15000, 7000, 13000};

// Heard samples at most this far from zero, this many in a row, are the silence after a sound.
constexpr int QUIET = 2;
constexpr qint64 QUIET_RUN = 64;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// Milliseconds from the first heard sample to where the page from `frame` begins to sound, or
// -1 when it is not heard.
double silenceBefore(const std::vector<qint16>& heard, const std::vector<qint16>& page,
                     qint64 frame) {
    const qint64 probe = frame + PROBE_AT;
    if (probe + PROBE_LENGTH > qint64(page.size()))
        return -1;
    for (qint64 i = 0; i + PROBE_LENGTH <= qint64(heard.size()); ++i) {
        qint64 n = 0;
        while (n < PROBE_LENGTH &&
               std::abs(int(heard[size_t(i + n)]) - int(page[size_t(probe + n)])) <= 2)
            ++n;
        if (n == PROBE_LENGTH)
            return double(qMax<qint64>(0, i - PROBE_AT)) * 1000.0 / RATE;
    }
    return -1;
}

// Milliseconds from heard sample `from` to the silence that follows, or -1 when the sound goes on.
double silenceAfter(const std::vector<qint16>& heard, qint64 from) {
    qint64 run = 0;
    for (qint64 i = qMax<qint64>(0, from); i < qint64(heard.size()); ++i) {
        run = std::abs(int(heard[size_t(i)])) <= QUIET ? run + 1 : 0;
        if (run == QUIET_RUN)
            return double(i + 1 - QUIET_RUN - from) * 1000.0 / RATE;
    }
    return -1;
}

// Both methods see a planted delay: 40 ms of silence before the page at a place, and the page
// cut to silence 40 ms after a press.
bool methodsSeePlanted(const std::vector<qint16>& page) {
    constexpr qint64 PLANT = RATE / 25;
    const qint64 frame = 5 * RATE;
    std::vector<qint16> seek(size_t(PLANT), 0);
    seek.insert(seek.end(), page.begin() + long(frame), page.begin() + long(frame + RATE));
    std::vector<qint16> pause(page.begin() + long(frame), page.begin() + long(frame + PLANT * 2));
    pause.insert(pause.end(), size_t(RATE / 2), 0);
    const double seen = silenceBefore(seek, page, frame);
    const double held = silenceAfter(pause, PLANT);
    std::fprintf(stderr, "check: planted 40 ms, seek seen %.1f ms, pause seen %.1f ms\n", seen,
                 held);
    return std::abs(seen - 40) < 1 && std::abs(held - 40) < 1;
}

// The app's player, paused and played again while it sounds.
std::vector<double> appPauses(const QString& file, SinkCapture& capture) {
    std::vector<double> out;
    InProcessPlayer player;
    player.loadAndPlay(QStringLiteral("s1"), file);
    if (!QTest::qWaitFor([&] { return player.position() > 1500; }, 10000))
        return out;
    for (size_t i = 0; i < std::size(TARGETS_MS); ++i) {
        QTest::qWait(600);
        const qint64 pressed = qint64(capture.left().size());
        player.pause();
        QTest::qWait(400);
        out.push_back(silenceAfter(capture.left(), pressed));
        player.play();
    }
    player.release();
    return out;
}

// The app's player, moved while it sounds.
std::vector<double> appSeeks(const QString& file, const std::vector<qint16>& page,
                             SinkCapture& capture) {
    std::vector<double> out;
    InProcessPlayer player;
    player.loadAndPlay(QStringLiteral("s1"), file);
    if (!QTest::qWaitFor([&] { return player.position() > 1500; }, 10000))
        return out;
    for (const qint64 ms : TARGETS_MS) {
        capture.clear();
        player.seek(ms);
        QTest::qWait(800);
        out.push_back(silenceBefore(capture.left(), page, ms * RATE / 1000));
    }
    player.release();
    return out;
}

// The decoded page from `frame` on, in both channels, as a bare sink plays it.
QByteArray stereoFrom(const std::vector<qint16>& page, qint64 frame) {
    QByteArray pcm;
    pcm.resize(qsizetype(page.size() - size_t(frame)) * PcmFormat::BYTES_PER_FRAME);
    auto* samples = reinterpret_cast<qint16*>(pcm.data());
    for (size_t i = size_t(frame); i < page.size(); ++i) {
        samples[2 * (i - size_t(frame))] = page[i];
        samples[2 * (i - size_t(frame)) + 1] = page[i];
    }
    return pcm;
}

QAudioFormat bareFormat() {
    QAudioFormat format;
    format.setSampleRate(RATE);
    format.setChannelCount(PcmFormat::CHANNELS);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// A bare sink started at each place on the decoded page: the time to its first sample heard, or
// with `pausing`, suspended a while after its start, the time from its suspend() to the silence.
std::vector<double> bareSink(const QAudioDevice& device, const std::vector<qint16>& page,
                             SinkCapture& capture, bool pausing) {
    std::vector<double> out;
    for (const qint64 ms : TARGETS_MS) {
        const qint64 frame = ms * RATE / 1000;
        QByteArray pcm = stereoFrom(page, frame);
        QBuffer buffer(&pcm);
        buffer.open(QIODevice::ReadOnly);
        QAudioSink sink(device, bareFormat());
        sink.setBufferSize(PcmFormat::bytesForMs(250));
        capture.clear();
        sink.start(&buffer);
        if (pausing) {
            QTest::qWait(600);
            const qint64 pressed = qint64(capture.left().size());
            sink.suspend();
            QTest::qWait(400);
            out.push_back(silenceAfter(capture.left(), pressed));
        } else {
            QTest::qWait(800);
            out.push_back(silenceBefore(capture.left(), page, frame));
        }
        sink.stop();
    }
    return out;
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    // The sink exists before the media devices are first listed.
    SinkCapture capture;
    QApplication app(argc, argv);
    const QAudioDevice device = SinkDevice::use(capture, "seek_silence");
    if (device.isNull())
        return 1;
    const QString file = dir.path() + QStringLiteral("/page.mp3");
    if (!makeNoise(file, 20, 11)) {
        std::fprintf(stderr, "seek_silence: cannot make the recording\n");
        return 1;
    }
    const std::vector<qint16> page = decodedLeft(file);
    if (!methodsSeePlanted(page)) {
        std::fprintf(stderr, "seek_silence: the methods miss a planted delay\n");
        return 1;
    }
    const std::vector<double> ours = appSeeks(file, page, capture);
    const std::vector<double> base = bareSink(device, page, capture, false);
    const std::vector<double> oursHeld = appPauses(file, capture);
    const std::vector<double> baseHeld = bareSink(device, page, capture, true);
    // Each run's figures, then the figure of the medians; false when something was not heard.
    const auto report = [](const char* figure, const std::vector<double>& app,
                           const std::vector<double>& bare) {
        for (size_t i = 0; i < std::size(TARGETS_MS); ++i)
            std::fprintf(stderr, "%s: at %lld ms: %.1f ms, bare sink %.1f ms\n", figure,
                         TARGETS_MS[i], i < app.size() ? app[i] : -1,
                         i < bare.size() ? bare[i] : -1);
        const auto heardAll = [](const std::vector<double>& v) {
            return v.size() == std::size(TARGETS_MS) &&
                   std::none_of(v.begin(), v.end(), [](double ms) { return ms < 0; });
        };
        if (!heardAll(app) || !heardAll(bare)) {
            std::fprintf(stderr, "%s: not heard every time\n", figure);
            return false;
        }
        const double a = median(app);
        const double b = median(bare);
        std::printf("%s: %.1f ms | baseline %.1f ms | ratio %.2f\n", figure, a, b,
                    b > 0 ? a / b : 0.0);
        return true;
    };
    const bool seeks = report("seek_silence", ours, base);
    const bool pauses = report("pause_delay", oursHeld, baseHeld);
    return seeks && pauses ? 0 : 1;
}
