/*
 * Declares a decoder that pushes its results: start() takes a file, and samples, end and errors
 * arrive through callbacks.
 */
#pragma once

#include "platform/PcmDecoder.h"

#include <QMetaObject>
#include <QVector>

class QAudioDecoder;

// PcmDecoder over QAudioDecoder.
class QtPcmDecoder : public PcmDecoder {
public:
    QtPcmDecoder();
    ~QtPcmDecoder() override;

    void start(const QString& file) override;

private:
    QAudioDecoder* m_decoder;
    QVector<QMetaObject::Connection> m_connections;
};
