#include "platform/io/QtPcmSink.h"

#include "platform/io/QtPcmFormat.h"

#include <QAudioSink>
#include <QMediaDevices>

namespace {
QAudioDevice output(const QByteArray& id) {
    if (!id.isEmpty()) {
        for (const QAudioDevice& device : QMediaDevices::audioOutputs()) {
            if (device.id() == id)
                return device;
        }
    }
    return QMediaDevices::defaultAudioOutput();
}
} // namespace

QtPcmSink::QtPcmSink(const QByteArray& deviceId)
    : m_device(output(deviceId)) {}

QtPcmSink::~QtPcmSink() {
    if (!m_sink)
        return;
    QObject::disconnect(m_state);
    m_sink->stop();
    // Parentless: released on the next turn of its thread's loop, possibly from inside its own
    // signal.
    m_sink->deleteLater();
}

void QtPcmSink::start(QIODevice* source, qint64 bufferBytes) {
    m_sink = new QAudioSink(m_device, qtPcmFormat());
    m_state = QObject::connect(m_sink, &QAudioSink::stateChanged, m_sink, [this](QAudio::State s) {
        if (s != QAudio::StoppedState || m_sink->error() == QAudio::NoError ||
            m_sink->error() == QAudio::UnderrunError)
            return;
        // A callback may delete the sink and its callbacks with it: it runs from a copy.
        if (const std::function<void(int)> lost = onLost)
            lost(int(m_sink->error()));
    });
    source->setParent(m_sink);
    m_sink->setBufferSize(bufferBytes);
    m_sink->start(source);
}

void QtPcmSink::suspend() {
    if (m_sink)
        m_sink->suspend();
}

void QtPcmSink::resume() {
    if (m_sink)
        m_sink->resume();
}

qint64 QtPcmSink::processedUSecs() const {
    return m_sink ? m_sink->processedUSecs() : 0;
}
