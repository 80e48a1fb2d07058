#pragma once

#include "platform/PcmSink.h"

#include <QAudioDevice>
#include <QMetaObject>

class QAudioSink;
class QByteArray;

// PcmSink over QAudioSink. The device is looked up where the sink is made; the QAudioSink itself
// is made by start(), on the thread that is to feed it.
class QtPcmSink : public PcmSink {
public:
    // An empty device id, or one no output has: the system's default output.
    explicit QtPcmSink(const QByteArray& deviceId);
    ~QtPcmSink() override;

    void start(QIODevice* source, qint64 bufferBytes) override;
    void suspend() override;
    void resume() override;
    qint64 processedUSecs() const override;

private:
    QAudioDevice m_device;
    QAudioSink* m_sink = nullptr;
    QMetaObject::Connection m_state;
};
