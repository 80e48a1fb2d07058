#include "platform/TimeStretch.h"

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <vector>

namespace {
// 35 ms windows at 44.1 kHz, half overlapping; each next window may move by up to 9 ms to
// line up with the waveform it continues.
constexpr int WINDOW = 1536;
constexpr int HOP = WINDOW / 2;
constexpr int SEEK = 384;
constexpr int STEP = 4;
} // namespace

QByteArray TimeStretch::stretch(const QByteArray& pcm, double rate) {
    const qint64 frames = pcm.size() / 4;
    if (qFuzzyCompare(rate, 1.0) || rate <= 0 || frames < WINDOW * 2)
        return pcm;
    const auto* in = reinterpret_cast<const qint16*>(pcm.constData());
    const qint64 length = static_cast<qint64>(static_cast<double>(frames) / rate);
    std::vector<float> out(static_cast<size_t>(length + WINDOW) * 2, 0.0f);
    std::vector<float> window(WINDOW);
    for (int n = 0; n < WINDOW; ++n)
        window[size_t(n)] = 0.5f - 0.5f * std::cos(2.0f * float(M_PI) * float(n) / WINDOW);
    auto mono = [&](qint64 f) { return float(in[2 * f]) + float(in[2 * f + 1]); };

    qint64 previous = 0;
    for (qint64 k = 0;; ++k) {
        const qint64 at = k * HOP;
        const qint64 nominal = std::llround(double(k) * HOP * rate);
        if (nominal + WINDOW > frames || at >= length)
            break;
        qint64 chosen = nominal;
        if (k > 0) {
            // Where the previous window's waveform would naturally go on.
            const qint64 follow = previous + HOP;
            double best = -std::numeric_limits<double>::infinity();
            for (int d = -SEEK; d <= SEEK; d += STEP) {
                const qint64 candidate = nominal + d;
                if (candidate < 0 || candidate + WINDOW > frames || follow + HOP > frames)
                    continue;
                double score = 0;
                for (int n = 0; n < HOP; n += STEP)
                    score += double(mono(follow + n)) * double(mono(candidate + n));
                if (score > best) {
                    best = score;
                    chosen = candidate;
                }
            }
        }
        for (int n = 0; n < WINDOW; ++n) {
            const size_t o = size_t(at + n) * 2;
            const qint64 i = (chosen + n) * 2;
            // The first window starts at full strength: nothing overlaps its rising half.
            const float w = k == 0 && n < HOP ? 1.0f : window[size_t(n)];
            out[o] += w * float(in[i]);
            out[o + 1] += w * float(in[i + 1]);
        }
        previous = chosen;
    }

    QByteArray result(int(length * 4), Qt::Uninitialized);
    auto* dst = reinterpret_cast<qint16*>(result.data());
    for (qint64 s = 0; s < length * 2; ++s)
        dst[s] = static_cast<qint16>(qBound(-32768.0f, std::round(out[size_t(s)]), 32767.0f));
    return result;
}
