#include "platform/PcmStream.h"

#include <cstring>

PcmStream::PcmStream(const QList<PcmPlayer::Track>* tracks, qint64 startByte, QObject* parent)
    : QIODevice(parent)
    , m_tracks(tracks)
    , m_offset(startByte) {
    open(QIODevice::ReadOnly);
}

qint64 PcmStream::bytesAvailable() const {
    qint64 n = 0;
    for (int i = m_track; i < m_tracks->size(); ++i)
        n += m_tracks->at(i).out.size() - (i == m_track ? m_offset : 0);
    return qMax<qint64>(0, n) + QIODevice::bytesAvailable();
}

void PcmStream::dropFirst() {
    if (m_track > 0) {
        --m_track;
    } else {
        // The reader was still inside the dropped track: it goes on at the start of the next.
        m_offset = 0;
    }
}

bool PcmStream::exhausted() const {
    return m_track >= m_tracks->size() ||
           (m_track == m_tracks->size() - 1 && m_offset >= m_tracks->at(m_track).out.size());
}

qint64 PcmStream::readData(char* data, qint64 maxSize) {
    qint64 done = 0;
    while (done < maxSize && m_track < m_tracks->size()) {
        const QByteArray& pcm = m_tracks->at(m_track).out;
        const qint64 n = qMin(maxSize - done, pcm.size() - m_offset);
        if (n > 0) {
            std::memcpy(data + done, pcm.constData() + m_offset, static_cast<size_t>(n));
            done += n;
            m_offset += n;
        }
        if (m_offset < pcm.size() || m_track + 1 >= m_tracks->size())
            break;
        ++m_track;
        m_offset = 0;
    }
    return done;
}
