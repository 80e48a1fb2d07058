#pragma once

#include "platform/PcmSink.h"

#include <QAudioDevice>
#include <QIODevice>
#include <QMetaObject>
#include <QPointer>

class QAudioSink;
class QByteArray;

// PcmSink over QAudioSink, pushed to. The device is looked up where the sink is made; the
// QAudioSink itself is made by start(), on the thread that is to feed it.
class QtPcmSink : public PcmSink {
public:
    // An empty device id, or one no output has: the system's default output.
    explicit QtPcmSink(const QByteArray& deviceId);
    ~QtPcmSink() override;

    void start(qint64 bufferBytes) override;
    qint64 bytesFree() const override;
    qint64 write(const char* data, qint64 bytes) override;
    qint64 processedUSecs() const override;

private:
    QAudioDevice m_device;
    QAudioSink* m_sink = nullptr;
    QPointer<QIODevice> m_input; // the sink's own, gone with it
    QMetaObject::Connection m_state;
};
