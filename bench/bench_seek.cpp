// seek_silence: the time from a seek request to the first sample of the new place heard at a
// PulseAudio pipe sink. The app's player (the in-process one, over its PcmPlayer) plays 20 s of
// noise and is moved to five places while it sounds; each time, the heard samples from the
// request on are searched for the decoded page at the new place. Its baseline is a bare
// QAudioSink on the same sink, started at each of the same places on the decoded page, from its
// start() to the first sample heard. The figures are the medians of the five.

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

// A bare sink started at each place on the decoded page.
std::vector<double> bareSeeks(const QAudioDevice& device, const std::vector<qint16>& page,
                              SinkCapture& capture) {
    std::vector<double> out;
    QAudioFormat format;
    format.setSampleRate(RATE);
    format.setChannelCount(PcmFormat::CHANNELS);
    format.setSampleFormat(QAudioFormat::Int16);
    for (const qint64 ms : TARGETS_MS) {
        const qint64 frame = ms * RATE / 1000;
        QByteArray pcm;
        pcm.resize(qsizetype(page.size() - size_t(frame)) * PcmFormat::BYTES_PER_FRAME);
        auto* samples = reinterpret_cast<qint16*>(pcm.data());
        for (size_t i = size_t(frame); i < page.size(); ++i) {
            samples[2 * (i - size_t(frame))] = page[i];
            samples[2 * (i - size_t(frame)) + 1] = page[i];
        }
        QBuffer buffer(&pcm);
        buffer.open(QIODevice::ReadOnly);
        QAudioSink sink(device, format);
        sink.setBufferSize(PcmFormat::bytesForMs(250));
        capture.clear();
        sink.start(&buffer);
        QTest::qWait(800);
        out.push_back(silenceBefore(capture.left(), page, frame));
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
    const std::vector<double> ours = appSeeks(file, page, capture);
    const std::vector<double> base = bareSeeks(device, page, capture);
    const auto heardAll = [](const std::vector<double>& v) {
        return v.size() == std::size(TARGETS_MS) &&
               std::none_of(v.begin(), v.end(), [](double ms) { return ms < 0; });
    };
    for (size_t i = 0; i < ours.size() || i < base.size(); ++i)
        std::fprintf(stderr, "seek_silence: to %lld ms: %.1f ms, bare sink %.1f ms\n",
                     TARGETS_MS[i], i < ours.size() ? ours[i] : -1, i < base.size() ? base[i] : -1);
    if (!heardAll(ours) || !heardAll(base)) {
        std::fprintf(stderr, "seek_silence: a new place was never heard\n");
        return 1;
    }
    const double a = median(ours);
    const double b = median(base);
    std::printf("seek_silence: %.1f ms | baseline %.1f ms | ratio %.2f\n", a, b,
                b > 0 ? a / b : 0.0);
    return 0;
}
