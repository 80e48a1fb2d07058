/*
 * Judges a recording by decoding all of it: the length the decoder states must lie within bounds,
 * and the frames that then come out must bear that length out. The first step that fails ends the
 * check through refuse(), which hands the reason to a caller that asked for one.
 */
#include "services/RecordingCheck.h"

#include "platform/IoModule.h"
#include "platform/PcmDecoder.h"
#include "platform/PcmFormat.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace {
// A page is recited in seconds to a few minutes; an hour is no page.
constexpr qint64 MIN_FRAMES = PcmFormat::RATE / 2;
constexpr qint64 MAX_FRAMES = qint64(PcmFormat::RATE) * 3600;
constexpr qint64 BLOCK = 4096;

bool refuse(QString* why, const QString& text) {
    if (why)
        *why = text;
    return false;
}
} // namespace

bool RecordingCheck::isPlayable(const QString& filePath, QString* why) {
    const QFileInfo info(filePath);
    if (!info.isFile())
        return refuse(why, QStringLiteral("no file"));
    const IoModule::Factories* io = IoModule::factories(IoModule::Media);
    if (!io)
        return refuse(why, QStringLiteral("no decoder: ") + IoModule::error(IoModule::Media));
    const std::unique_ptr<PcmDecoder> decoder(io->decoder());
    if (!decoder || !decoder->open(filePath))
        return refuse(why, decoder ? decoder->error() : QStringLiteral("no decoder"));
    const qint64 frames = decoder->frames();
    // Tested before the decode loop, so an implausible stated length costs no full decode. Both
    // bounds are themselves accepted: half a second and one hour.
    if (frames < MIN_FRAMES || frames > MAX_FRAMES)
        return refuse(
            why, QStringLiteral("%1 ms is no page's length").arg(frames * 1000 / PcmFormat::RATE));
    // Sized in samples, while read() is asked for and answers in frames.
    std::vector<qint16> block(BLOCK * PcmFormat::CHANNELS);
    qint64 decoded = 0;
    for (;;) {
        const qint64 n = decoder->read(block.data(), BLOCK);
        if (n < 0)
            return refuse(why, decoder->error());
        if (n == 0)
            break;
        // Only a shortfall counts: of 100000 stated frames, 95904 decoded still pass and 95903 do
        // not.
        decoded += n;
    }
    // The measure and the decoded audio agree, give or take a frame block.
    if (decoded < frames - BLOCK)
        return refuse(why, QStringLiteral("%1 of %2 frames decode").arg(decoded).arg(frames));
    return true;
}
