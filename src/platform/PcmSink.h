#pragma once

#include <QtGlobal>

#include <functional>

class QIODevice;

// One audio output playing a PcmFormat stream, as the I/O module provides it (see IoModule).
// Deleting it stops the sound. Callbacks run on the thread that started it; a callback may delete
// the sink.
class PcmSink {
public:
    virtual ~PcmSink() = default;

    // Plays from `source` with a buffer of `bufferBytes`. The source goes with the sink.
    virtual void start(QIODevice* source, qint64 bufferBytes) = 0;
    // Microseconds of sound played since start().
    virtual qint64 processedUSecs() const = 0;

    // The output was lost (the sound server gone, the device unplugged); it has stopped.
    std::function<void(int error)> onLost;
};
