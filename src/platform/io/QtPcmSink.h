#pragma once

#include "platform/PcmSink.h"

#include <QMetaObject>

class QAudioSink;
class QByteArray;

// PcmSink over QAudioSink.
class QtPcmSink : public PcmSink {
public:
    // An empty device id, or one no output has: the system's default output.
    explicit QtPcmSink(const QByteArray& deviceId);
    ~QtPcmSink() override;

    void start(QIODevice* source, qint64 bufferBytes) override;
    qint64 processedUSecs() const override;

private:
    QAudioSink* m_sink;
    QMetaObject::Connection m_state;
};
