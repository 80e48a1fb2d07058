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
    if (frames < MIN_FRAMES || frames > MAX_FRAMES)
        return refuse(
            why, QStringLiteral("%1 ms is no page's length").arg(frames * 1000 / PcmFormat::RATE));
    // The measure walked every frame's header; the start and the end are decoded, which a
    // file cut short or padded with something else fails.
    std::vector<qint16> block(BLOCK * PcmFormat::CHANNELS);
    auto decodes = [&](qint64 from, qint64 count) {
        if (!decoder->seek(from))
            return false;
        qint64 decoded = 0;
        while (decoded < count) {
            const qint64 n = decoder->read(block.data(), qMin(BLOCK, count - decoded));
            if (n <= 0)
                return false;
            decoded += n;
        }
        return true;
    };
    const qint64 edge = qMin<qint64>(PcmFormat::RATE / 2, frames / 2);
    if (!decodes(0, edge) || !decodes(frames - edge, edge))
        return refuse(why, QStringLiteral("does not decode: ") + decoder->error());
    return true;
}
