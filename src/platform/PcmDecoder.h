#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Decodes one recording to PcmFormat, as the I/O module provides it (see IoModule). Callbacks run
// on the thread that started the decoding; a callback may delete the decoder.
class PcmDecoder {
public:
    virtual ~PcmDecoder() = default;

    virtual void start(const QString& file) = 0;

    // The next decoded bytes, in order.
    std::function<void(const QByteArray& pcm)> onPcm;
    // A buffer came in another format than PcmFormat.
    std::function<void()> onOtherFormat;
    // Every buffer has been reported.
    std::function<void()> onFinished;
    // The decoder gave up; nothing follows.
    std::function<void(const QString& why)> onError;
};
