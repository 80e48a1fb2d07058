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

void QtPcmSink::start(qint64 bufferBytes) {
    m_sink = new QAudioSink(m_device, qtPcmFormat());
    m_state = QObject::connect(m_sink, &QAudioSink::stateChanged, m_sink, [this](QAudio::State s) {
        if (s != QAudio::StoppedState || m_sink->error() == QAudio::NoError ||
            m_sink->error() == QAudio::UnderrunError)
            return;
        // A callback may delete the sink and its callbacks with it: it runs from a copy.
        if (const std::function<void(int)> lost = onLost)
            lost(int(m_sink->error()));
    });
    // On PulseAudio the size is the stream's target length, with its latency adjusted to it:
    // the whole way from the write to the ear.
    m_sink->setBufferSize(bufferBytes);
    m_input = m_sink->start();
}

qint64 QtPcmSink::bytesFree() const {
    return m_sink && m_input ? m_sink->bytesFree() : 0;
}

qint64 QtPcmSink::write(const char* data, qint64 bytes) {
    return m_input ? qMax<qint64>(0, m_input->write(data, bytes)) : 0;
}

qint64 QtPcmSink::processedUSecs() const {
    return m_sink ? m_sink->processedUSecs() : 0;
}
