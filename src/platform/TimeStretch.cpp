/*
 * Runs 16-bit PCM through a libsonic stream to change its speed: put() queues input, take() drains
 * what available() reports, and finish() flushes the rest once the input has ended.
 */
#include "platform/TimeStretch.h"

#include "platform/PcmFormat.h"

extern "C" {
#include <sonic.h>
}

#include <algorithm>
#include <climits>

namespace {
// libsonic counts in int, so the cap keeps frames times channels within INT_MAX; take() reports
// how many it really delivered.
int chunk(qint64 frames) {
    return int(std::min<qint64>(frames, INT_MAX / PcmFormat::CHANNELS));
}
} // namespace

TimeStretch::TimeStretch(double rate)
    : m_stream(sonicCreateStream(PcmFormat::RATE, PcmFormat::CHANNELS))
    , m_rate(rate) {
    sonicSetSpeed(m_stream, float(rate));
}

TimeStretch::~TimeStretch() {
    sonicDestroyStream(m_stream);
}

void TimeStretch::put(const qint16* pcm, qint64 frames) {
    // libsonic takes a mutable pointer but only reads the samples.
    sonicWriteShortToStream(m_stream, const_cast<short*>(pcm), chunk(frames));
}

void TimeStretch::finish() {
    sonicFlushStream(m_stream);
}

qint64 TimeStretch::available() const {
    return sonicSamplesAvailable(m_stream);
}

qint64 TimeStretch::take(qint16* out, qint64 frames) {
    return sonicReadShortFromStream(m_stream, out, chunk(frames));
}
