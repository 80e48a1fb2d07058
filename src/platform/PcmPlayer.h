#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class PcmSink;
class PcmStream;

// Plays decoded mp3 files through one audio sink. A file queued while another plays is decoded
// ahead and spliced on after the last sample of the current one, so pages follow each other with
// no gap. Positions and lengths are in milliseconds of the recording.
class PcmPlayer : public QObject {
    Q_OBJECT
public:
    explicit PcmPlayer(QObject* parent = nullptr);
    ~PcmPlayer() override;

    // Decodes the file completely, then reports `loaded` (or `failed`); nothing plays by itself.
    void load(const QString& file);
    // Decodes the file to follow the current one; replaces an earlier queued file.
    void queue(const QString& file);
    void play(qint64 fromMs);
    void stop();
    // Playback rate; the pitch stays as recorded.
    void setRate(double rate);
    // The output to play on, by its device id; the system's default output unless set.
    void setDevice(const QByteArray& deviceId) { m_deviceId = deviceId; }
    double rate() const { return m_rate; }

    bool isLoaded() const { return !m_tracks.isEmpty(); }
    bool isPlaying() const { return m_sink != nullptr; }
    QString file() const;
    QString queuedFile() const;
    qint64 duration() const;
    qint64 position() const;

signals:
    void loaded(qint64 durationMs);
    void failed(const QString& why);
    // The current recording's last sample has been heard; `continued`: the queued one follows.
    void ended(bool continued);

public:
    struct Track {
        QString file;
        QByteArray pcm; // as decoded
        QByteArray out; // as played at the current rate
    };

private:
    struct Decoding;
    void decode(const QString& file, bool forQueue);
    void decoded(Decoding* job);
    void startSink(qint64 frame);
    void releaseSink();
    void tick();
    void finishDrain();
    void splice();
    qint64 playedFrames() const;
    qint64 framesOf(const QByteArray& pcm) const;

    QByteArray m_deviceId;
    QList<Track> m_tracks; // [0] is heard now; [1], if any, follows it
    Track m_pending;       // decoded for the queue but not yet spliced on
    QList<Decoding*> m_jobs;
    std::unique_ptr<PcmSink> m_sink;
    PcmStream* m_stream = nullptr;
    qint64 m_startFrame = 0; // frame of track [0] at which the sink started
    double m_rate = 1;
    bool m_draining = false;
    int m_drainId = 0;
    QTimer m_tick;
};
