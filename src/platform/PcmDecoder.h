#pragma once

#include <QString>
#include <QtGlobal>

// Decodes one recording to PcmFormat as it is asked for, as the I/O module provides it (see
// IoModule). Used by one thread at a time; it may be made on one thread and used on another.
class PcmDecoder {
public:
    virtual ~PcmDecoder() = default;

    // Opens the file and measures it; false when it holds no audio that decodes.
    virtual bool open(const QString& file) = 0;
    // Frames of the whole recording, without the encoder's delay and padding.
    virtual qint64 frames() const = 0;
    // The next read starts at this frame of the recording.
    virtual bool seek(qint64 frame) = 0;
    // Up to `frames` frames into `out`, in order; 0 at the end, -1 on an error.
    virtual qint64 read(qint16* out, qint64 frames) = 0;
    // Why open, seek or read failed.
    virtual QString error() const = 0;
};
