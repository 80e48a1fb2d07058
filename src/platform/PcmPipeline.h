#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class PcmSink;
class PcmTrack;

// The sink's side of PcmPlayer, on a thread of its own: opens the recordings, decodes and
// stretches them a bounded amount ahead of the sink, feeds the sink through a PcmStream and
// watches its clock for the ends of recordings. Every call but heard() runs on that thread.
class PcmPipeline : public QObject {
    Q_OBJECT
public:
    // What the sink has played, as published for other threads.
    struct Heard {
        quint64 run = 0;    // the start() it belongs to
        quint64 serial = 0; // the recording heard
        qint64 frame = 0;   // the frame of that recording heard last
    };

    explicit PcmPipeline(QObject* parent = nullptr);
    ~PcmPipeline() override;

    // `queued`: the recording follows the current one (replacing one queued earlier that has not
    // begun); otherwise it replaces everything. Reports `opened`.
    void open(quint64 serial, const QString& file, bool queued);
    // A new sink plays the current recording (`serial`) from `frame`.
    void start(quint64 run, quint64 serial, qint64 frame, std::shared_ptr<PcmSink> sink);
    void suspend();
    void resume();
    void release();
    void setRate(double rate);
    // Lets go of the sink and every recording; nothing runs on this thread after it.
    void shutdown();

    Heard heard() const;

    // PcmStream's reading: the next bytes for the sink, on from one recording into the next.
    qint64 read(char* data, qint64 maxSize);
    qint64 buffered() const;
    bool exhausted() const;

signals:
    void opened(quint64 serial, qint64 frames, const QString& error);
    // The recording `serial` has been heard to its end; `continued`: the next one is sounding.
    void ended(quint64 serial, bool continued);
    void failed(const QString& why);

private:
    void fillAhead();
    void tick();
    void finishDrain();
    void publish(qint64 frame);
    qint64 playedFrames() const;
    PcmTrack* reading() const;

    std::vector<std::unique_ptr<PcmTrack>> m_tracks; // [0] is heard now; [1], if any, follows
    std::shared_ptr<PcmSink> m_sink;
    class PcmStream* m_stream = nullptr;
    size_t m_reading = 0; // the track the stream reads
    qint64 m_handed = 0;  // frames handed to the sink since it started
    quint64 m_run = 0;
    double m_rate = 1;
    bool m_fillPosted = false;
    bool m_draining = false;
    bool m_finished = false; // the run's last recording has been heard to its end
    int m_drainId = 0;
    QTimer m_tick;
    mutable QMutex m_heardLock;
    Heard m_heard;
};
