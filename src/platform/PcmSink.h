#pragma once

#include <QtGlobal>

#include <functional>

// One audio output playing a PcmFormat stream, as the I/O module provides it (see IoModule).
// Made on any thread; start() and everything after it run on one thread, which needs an event
// loop. The sound is pushed in by write(); the output holds no more than its short queue
// beyond what it has played, so that what is written next is heard soon. Written too little, it
// runs dry and waits, silent, for more. Deleting it stops the sound. Callbacks run on that
// thread; a callback may delete the sink.
class PcmSink {
public:
    virtual ~PcmSink() = default;

    // Opens the output with a queue of about `bufferBytes`, from the write to the ear.
    virtual void start(qint64 bufferBytes) = 0;
    // Bytes the queue takes now without growing beyond its size.
    virtual qint64 bytesFree() const = 0;
    // Queues `bytes` of sound, also beyond the queue's size; the bytes taken.
    virtual qint64 write(const char* data, qint64 bytes) = 0;
    // Microseconds of sound played since start().
    virtual qint64 processedUSecs() const = 0;

    // The output was lost (the sound server gone, the device unplugged); it has stopped.
    std::function<void(int error)> onLost;
};
