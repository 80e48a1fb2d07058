#include "services/RecordingCheck.h"

#include "platform/IoModule.h"
#include "platform/PcmDecoder.h"
#include "platform/PcmFormat.h"
#include "platform/RegularFile.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace {
// Decoded to make sure the frames that were found hold audio: a fifth of a second.
constexpr qint64 PROBE_FRAMES = PcmFormat::RATE / 5;

bool refuse(QString* why, const QString& reason) {
    if (why)
        *why = reason;
    return false;
}
} // namespace

bool RecordingCheck::isPlayable(const QString& filePath, QString* why) {
    if (!RegularFile::isRegular(filePath))
        return refuse(why, QStringLiteral("not a regular file"));
    const qint64 bytes = QFileInfo(filePath).size();
    const IoModule::Factories* media = IoModule::factories(IoModule::Media);
    if (!media)
        return refuse(why, QStringLiteral("no audio: ") + IoModule::error(IoModule::Media));
    const std::unique_ptr<PcmDecoder> decoder(media->decoder());
    if (!decoder->open(filePath))
        return refuse(why, QStringLiteral("not mp3 audio: ") + decoder->error());
    const qint64 frames = decoder->frames();
    const qint64 seconds = frames / PcmFormat::RATE;
    if (seconds > MAX_SECONDS)
        return refuse(why, QStringLiteral("%1 s of audio is longer than a recording").arg(seconds));
    // At least a second's worth is allowed, however short the audio.
    const qint64 room = qMax<qint64>(1, (frames + PcmFormat::RATE - 1) / PcmFormat::RATE);
    if (bytes > room * MAX_BYTES_PER_SECOND)
        return refuse(why, QStringLiteral("%1 bytes for %2 frames of audio is mostly no audio")
                               .arg(bytes)
                               .arg(frames));
    std::vector<qint16> pcm(size_t(PROBE_FRAMES) * PcmFormat::CHANNELS);
    const qint64 decoded = decoder->read(pcm.data(), qMin(frames, PROBE_FRAMES));
    if (decoded <= 0)
        return refuse(why, QStringLiteral("the audio does not decode: ") + decoder->error());
    return true;
}
