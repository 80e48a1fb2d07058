#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class PcmPipeline;
class QThread;

// Plays mp3 files through one audio sink. Decoding, time-stretching and feeding the sink run on
// a thread of their own (opening a file, which reads it whole, on another), a bounded amount
// ahead of what is heard, so neither the memory nor the
// work on the caller's thread grows with a recording's length. A file queued while another plays
// is spliced on after the last sample of the current one, so pages follow each other with no
// gap. Positions and lengths are in milliseconds of the recording.
class PcmPlayer : public QObject {
    Q_OBJECT
public:
    explicit PcmPlayer(QObject* parent = nullptr);
    // Stops the sound and the thread; nothing of the player runs afterwards.
    ~PcmPlayer() override;

    // Opens and measures the file, then reports `loaded` (or `failed`); nothing plays by itself.
    void load(const QString& file);
    // The file to follow the current one; replaces an earlier queued file.
    void queue(const QString& file);
    // Plays from a position. Right after stop(), from the position it stopped at, the sound goes
    // on exactly where it was held, with nothing lost or repeated.
    void play(qint64 fromMs);
    // Fades the sound out and holds it, heard within the sink's short queue; position() then
    // follows the sound until it has stopped.
    void stop();
    // Playback rate; the pitch stays as recorded. What the sink already holds plays out at the
    // old rate (a few tens of milliseconds), the rest follows at the new one.
    void setRate(double rate);
    // The output to play on, by its device id; the default device unless set.
    void setDevice(const QByteArray& deviceId) { m_deviceId = deviceId; }
    // The output of every player that is given none of its own; the system's default output
    // unless set.
    static void setDefaultDevice(const QByteArray& deviceId);
    double rate() const { return m_rate; }

    bool isLoaded() const { return !m_tracks.isEmpty(); }
    bool isPlaying() const { return m_playing; }
    // Stopped by stop(), and play() from position() goes on from there.
    bool isHeld() const { return m_held; }
    QString file() const;
    QString queuedFile() const;
    qint64 duration() const;
    qint64 position() const;

signals:
    void loaded(qint64 durationMs);
    void failed(const QString& why);
    // The current recording's last sample has been heard; `continued`: the queued one follows.
    void ended(bool continued);

private:
    struct Track {
        QString file;
        qint64 frames = 0;
        quint64 serial = 0;
    };
    void open(quint64 serial, const QString& file, bool queued);
    void opened(quint64 serial, qint64 frames, const QString& error);
    void pipelineEnded(quint64 serial, bool continued);
    void pipelineFailed(const QString& why);
    void shutdown();
    static qint64 msOf(qint64 frames);

    QByteArray m_deviceId;
    QThread* m_thread = nullptr;
    // Opens recordings (the decoder scans the whole file) away from the pipeline's feed.
    QThread* m_openThread = nullptr;
    QObject* m_opener = nullptr;
    PcmPipeline* m_pipeline = nullptr;
    QList<Track> m_tracks; // [0] is heard now; [1], if any, follows it
    QString m_loading;     // opened for load(), not yet reported
    QString m_queueing;    // opened for queue(), not yet reported
    quint64 m_loadSerial = 0;
    quint64 m_queueSerial = 0;
    quint64 m_serial = 0;
    quint64 m_run = 0;
    qint64 m_startMs = 0;
    bool m_held = false; // stop() held the sound where it was
    double m_rate = 1;
    bool m_playing = false;
};
