/*
 * Decodes mp3 files to 16-bit stereo PCM at PcmFormat::RATE through libmpg123. The constructor
 * makes the handle and fixes the output format, open() measures the file and goes to its first
 * frame, and read() continues from where the last read() or seek() left off.
 */
#include "platform/io/Mpg123Decoder.h"

#include "platform/PcmFormat.h"

#include <QFile>

#include <mpg123.h>

namespace {
// Frames decoded before the one a seek lands on, so that the bit reservoir and the synthesis
// filter are primed again: with fewer, the first frames after a seek come out wrong.
constexpr long SEEK_PRIMING_FRAMES = 8;

// The static's initializer runs once, even when several threads construct their first decoder
// together.
void initOnce() {
    static const bool done = [] {
        mpg123_init();
        return true;
    }();
    Q_UNUSED(done);
}
} // namespace

Mpg123Decoder::Mpg123Decoder() {
    initOnce();
    int err = MPG123_OK;
    m_handle = mpg123_new(nullptr, &err);
    // A constructor cannot return failure: the null handle makes open() return false, with this
    // message still in m_error.
    if (!m_handle) {
        m_error = QString::fromUtf8(mpg123_plain_strerror(err));
        return;
    }
    mpg123_param(m_handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_QUIET, 0);
    mpg123_param(m_handle, MPG123_PREFRAMES, SEEK_PRIMING_FRAMES, 0);
    mpg123_param(m_handle, MPG123_FORCE_RATE, PcmFormat::RATE, 0);
    // Clears the default list of output formats, so that the one added next is the only choice.
    mpg123_format_none(m_handle);
    mpg123_format(m_handle, PcmFormat::RATE, MPG123_STEREO, MPG123_ENC_SIGNED_16);
}

Mpg123Decoder::~Mpg123Decoder() {
    if (m_handle) {
        mpg123_close(m_handle);
        mpg123_delete(m_handle);
    }
}

bool Mpg123Decoder::fail(const QString& what) {
    m_error = what + QStringLiteral(": ") + QString::fromUtf8(mpg123_strerror(m_handle));
    return false;
}

bool Mpg123Decoder::open(const QString& file) {
    if (!m_handle)
        return false;
    if (mpg123_open(m_handle, QFile::encodeName(file).constData()) != MPG123_OK)
        return fail(QStringLiteral("cannot open"));
    // Reads every frame header once: the exact length and an index for exact seeks.
    if (mpg123_scan(m_handle) != MPG123_OK)
        return fail(QStringLiteral("cannot scan"));
    const off_t length = mpg123_length(m_handle);
    if (length <= 0) {
        m_error = QStringLiteral("no audio frames");
        return false;
    }
    // Set before seek(), which clamps its target to this length.
    m_frames = qint64(length);
    return seek(0);
}

bool Mpg123Decoder::seek(qint64 frame) {
    if (mpg123_seek(m_handle, off_t(qBound<qint64>(0, frame, m_frames)), SEEK_SET) < 0)
        return fail(QStringLiteral("cannot seek"));
    return true;
}

qint64 Mpg123Decoder::read(qint16* out, qint64 frames) {
    auto* dst = reinterpret_cast<unsigned char*>(out);
    const size_t want = size_t(frames) * PcmFormat::BYTES_PER_FRAME;
    size_t got = 0;
    while (got < want) {
        size_t done = 0;
        const int rc = mpg123_read(m_handle, dst + got, want - got, &done);
        // Counted before the result is looked at, since a call that reports the end may still have
        // delivered bytes.
        got += done;
        if (rc == MPG123_DONE)
            break;
        // MPG123_NEW_FORMAT only announces the stream's format, so decoding goes on.
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
            fail(QStringLiteral("cannot decode"));
            // Frames decoded before the error are still handed out; -1 means there were none,
            // while 0 from the last line means the end.
            return got > 0 ? qint64(got / PcmFormat::BYTES_PER_FRAME) : -1;
        }
    }
    return qint64(got / PcmFormat::BYTES_PER_FRAME);
}
