/*
 * Turns one recording into output at a chosen rate. make() reads a piece from the decoder, sends
 * it through the stretcher unless the rate is normal, and appends the result to m_ready, from
 * which take() copies it out. Counts are in frames of two samples, hence the doubled buffer
 * indexes. open() comes first, as it sets the length that bounds every position.
 */
#include "platform/PcmTrack.h"

#include "platform/PcmDecoder.h"
#include "platform/PcmFormat.h"
#include "platform/TimeStretch.h"

#include <cmath>
#include <cstring>

namespace {
// Frames decoded at a time.
constexpr qint64 DECODE_FRAMES = 4096;

bool normalSpeed(double rate) {
    return qFuzzyCompare(rate, 1.0);
}
} // namespace

PcmTrack::PcmTrack(quint64 serial, const QString& file, std::unique_ptr<PcmDecoder> decoder)
    : m_serial(serial)
    , m_file(file)
    , m_decoder(std::move(decoder)) {}

// Defined here, where the types held by the unique_ptr members are complete and can be deleted.
PcmTrack::~PcmTrack() = default;

bool PcmTrack::open() {
    if (!m_decoder->open(m_file)) {
        m_error = m_decoder->error();
        return false;
    }
    m_frames = m_decoder->frames();
    restart(0, 1);
    return true;
}

// Segments and count are cleared before resume(), so that the new first segment starts at output
// frame 0.
void PcmTrack::restart(qint64 from, double rate) {
    m_segments.clear();
    m_taken = 0;
    streamStart = -1;
    streamEnd = -1;
    resume(from, rate);
}

void PcmTrack::changeRate(double rate) {
    resume(sourceAt(m_taken), rate);
}

void PcmTrack::resume(qint64 from, double rate) {
    from = qBound<qint64>(0, from, m_frames);
    m_ready.clear();
    m_readAt = 0;
    m_ended = false;
    m_stretch.reset(normalSpeed(rate) ? nullptr : new TimeStretch(rate));
    // A failed seek counts as the end, so fill() stops instead of looping and drained() becomes
    // true.
    if (!m_decoder->seek(from)) {
        m_error = m_decoder->error();
        m_ended = true;
    }
    m_segments.append({m_taken, from, rate});
}

// Segments lie in rising output order, so the last one that starts at or before `out` applies.
// With segments {0, 0, 1} and {1000, 1000, 2}, output frame 1500 stands for 1000 + 500 * 2 = 2000.
qint64 PcmTrack::sourceAt(qint64 out) const {
    if (m_segments.isEmpty())
        return 0;
    const Segment* seg = &m_segments.first();
    for (const Segment& s : m_segments)
        if (s.out <= out)
            seg = &s;
    const qint64 at = seg->source + std::llround(double(out - seg->out) * seg->rate);
    return qBound<qint64>(0, at, m_frames);
}

void PcmTrack::fill(qint64 frames) {
    while (!m_ended && ready() < frames)
        make();
}

void PcmTrack::fillStep(qint64 frames) {
    const qint64 before = ready();
    // A stretcher may take a few pieces of input before its first output.
    while (!m_ended && ready() < frames && ready() == before)
        make();
}

void PcmTrack::make() {
    // Handed-out frames are let go before the buffer grows.
    if (m_readAt > 0) {
        m_ready.erase(m_ready.begin(), m_ready.begin() + m_readAt * 2);
        m_readAt = 0;
    }
    std::vector<qint16>& pcm = m_decoded;
    pcm.resize(size_t(DECODE_FRAMES) * 2);
    const qint64 n = m_decoder->read(pcm.data(), DECODE_FRAMES);
    if (n < 0)
        m_error = m_decoder->error();
    if (!m_stretch) {
        if (n > 0)
            m_ready.insert(m_ready.end(), pcm.begin(), pcm.begin() + n * 2);
        m_ended = n <= 0;
        return;
    }
    // At the end of input, or on a read error, the stretcher is flushed, so the call that sets
    // m_ended can still add frames.
    if (n > 0)
        m_stretch->put(pcm.data(), n);
    else
        m_stretch->finish();
    const qint64 out = m_stretch->available();
    if (out > 0) {
        const size_t at = m_ready.size();
        m_ready.resize(at + size_t(out) * 2);
        const qint64 got = m_stretch->take(m_ready.data() + at, out);
        m_ready.resize(at + size_t(got) * 2);
    }
    m_ended = n <= 0;
}

// Returns fewer than `frames` only when the recording is used up, and 0 once nothing is left.
// `out` must have room for all the frames asked for.
qint64 PcmTrack::take(char* out, qint64 frames) {
    fill(frames);
    const qint64 n = qMin(frames, ready());
    if (n <= 0)
        return 0;
    std::memcpy(out, m_ready.data() + m_readAt * 2, size_t(n) * PcmFormat::BYTES_PER_FRAME);
    m_readAt += n;
    m_taken += n;
    return n;
}
