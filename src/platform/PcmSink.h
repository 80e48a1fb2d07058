#pragma once

#include <QtGlobal>

#include <functional>

class QIODevice;

// One audio output playing a PcmFormat stream, as the I/O module provides it (see IoModule).
// Made on any thread; start() and everything after it run on one thread, which needs an event
// loop: the output pulls from its source there. Deleting it stops the sound. Callbacks run on
// that thread; a callback may delete the sink.
class PcmSink {
public:
    virtual ~PcmSink() = default;

    // Plays from `source` with a buffer of `bufferBytes`. The source goes with the sink.
    virtual void start(QIODevice* source, qint64 bufferBytes) = 0;
    // Holds the sound where it is, with what is buffered kept; resume() goes on from there.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Microseconds of sound played since start().
    virtual qint64 processedUSecs() const = 0;

    // The output was lost (the sound server gone, the device unplugged); it has stopped.
    std::function<void(int error)> onLost;
};
