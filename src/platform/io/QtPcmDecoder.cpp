/*
 * Turns the signals of a QAudioDecoder into the callbacks inherited from PcmDecoder. The
 * constructor fixes the output format and connects the signals, and start() sets a local file
 * going. Each buffer then goes out as a copy of its raw bytes, or is reported as being in another
 * format. The connections use the decoder as context, not this object, so the destructor has to
 * cut them itself.
 */
#include "platform/io/QtPcmDecoder.h"

#include "platform/io/QtPcmFormat.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QUrl>

namespace {
// A callback may delete the decoder and its callbacks with it: it runs from a copy.
template <class F, class... Args> void call(const F& callback, const Args&... args) {
    if (const F run = callback)
        run(args...);
}
} // namespace

QtPcmDecoder::QtPcmDecoder()
    : m_decoder(new QAudioDecoder()) {
    m_decoder->setAudioFormat(qtPcmFormat());
    m_connections << QObject::connect(m_decoder, &QAudioDecoder::bufferReady, m_decoder, [this] {
        const QAudioBuffer buffer = m_decoder->read();
        if (buffer.format() != qtPcmFormat())
            call(onOtherFormat);
        else
            call(onPcm, QByteArray(buffer.constData<char>(), buffer.byteCount()));
    });
    m_connections << QObject::connect(m_decoder, &QAudioDecoder::finished, m_decoder,
                                      [this] { call(onFinished); });
    m_connections << QObject::connect(
        m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), m_decoder,
        [this](QAudioDecoder::Error) { call(onError, m_decoder->errorString()); });
}

QtPcmDecoder::~QtPcmDecoder() {
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        QObject::disconnect(c);
    // Comes after the disconnects, so that no signal raised by stopping can reach an object being
    // destroyed.
    m_decoder->stop();
    // Possibly inside one of its own signals.
    m_decoder->deleteLater();
}

void QtPcmDecoder::start(const QString& file) {
    m_decoder->setSource(QUrl::fromLocalFile(file));
    m_decoder->start();
}
