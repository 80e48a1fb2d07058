/*
 * Hands the sink's reads straight to the pipeline; the end is reported only when the pipeline is
 * exhausted and QIODevice's own buffer is empty too.
 */
#include "platform/PcmStream.h"

#include "platform/PcmPipeline.h"

PcmStream::PcmStream(PcmPipeline* pipeline, QObject* parent)
    : QIODevice(parent)
    , m_pipeline(pipeline) {
    open(QIODevice::ReadOnly);
}

qint64 PcmStream::bytesAvailable() const {
    return m_pipeline->buffered() + QIODevice::bytesAvailable();
}

bool PcmStream::atEnd() const {
    return m_pipeline->exhausted() && QIODevice::bytesAvailable() == 0;
}

qint64 PcmStream::readData(char* data, qint64 maxSize) {
    return m_pipeline->read(data, maxSize);
}
