#pragma once

#include "platform/PcmPlayer.h"

#include <QIODevice>

// The sink's source: reads on from the end of one track into the next one without a break.
class PcmStream : public QIODevice {
    Q_OBJECT
public:
    PcmStream(const QList<PcmPlayer::Track>* tracks, qint64 startByte, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    // Track [0] has been heard to its end and left the list.
    void dropFirst();
    // Every byte of every track has been read.
    bool exhausted() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QList<PcmPlayer::Track>* m_tracks;
    int m_track = 0;
    qint64 m_offset = 0;
};
