#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

class PcmSink;
class PcmTrack;

// The sink's side of PcmPlayer, on a thread of its own: takes the recordings opened for it,
// decodes and stretches them a bounded amount ahead of the sink, keeps the sink's short queue
// topped up every few milliseconds and watches its clock for the ends of recordings. Every call but
// heard() runs on that thread.
//
// The sink holds only a few tens of milliseconds, so a change is heard soon: a seek writes a
// fade-out of the place that sounds and then the new place fading in, into the same sink; a
// pause writes the fade-out and then nothing, and the sink runs dry.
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

    // Makes and opens the recording (its length measured, the whole file scanned); called on
    // another thread, so that the feed never waits for it. Null, with `error` set, when it does not
    // open.
    static std::shared_ptr<PcmTrack> openTrack(quint64 serial, const QString& file, QString* error);
    // The recording from openTrack() (null: it did not open, for `error`). `queued`: it follows
    // the current one (replacing one queued earlier that has not begun); otherwise it replaces
    // everything. Reports `opened`.
    void add(quint64 serial, std::shared_ptr<PcmTrack> track, const QString& error, bool queued);
    // The run the player asked for last: a start() of an earlier one, still queued, is dropped,
    // so that of several quick seeks only the last is heard. Called on the player's thread.
    void want(quint64 run) { m_wanted = run; }
    // The current recording (`serial`) plays from `frame`, fading in: after a fade-out of what
    // sounds on the sink already playing, or on `sink` when none plays.
    void start(quint64 run, quint64 serial, qint64 frame, std::shared_ptr<PcmSink> sink);
    // Fades the sound out and holds it: the sink plays what it has, then waits. resume() fades
    // in again from the first frame not heard, so nothing is lost or repeated.
    void suspend();
    void resume();
    void release();
    void setRate(double rate);
    // Lets go of the sink and every recording; nothing runs on this thread after it.
    void shutdown();

    Heard heard() const;

signals:
    void opened(quint64 serial, qint64 frames, const QString& error);
    // The recording `serial` has been heard to its end; `continued`: the next one is sounding.
    void ended(quint64 serial, bool continued);
    void failed(const QString& why);

private:
    // Hands the next `frames` frames to `data`, on from one recording into the next; fewer at
    // the end or at a hold.
    qint64 hand(char* data, qint64 frames);
    // Tops the sink's queue up; `atLeast` frames even beyond its size (a fade that must be heard
    // now).
    void feed(qint64 atLeast = 0);
    // One bounded piece of decoding for the first recording short of its lead.
    void fillAhead();
    // Fades the `frames` frames just handed out at `data`.
    void fade(char* data, qint64 frames);
    // Frames the fade-out of what sounds takes.
    qint64 fadeOutFrames() const;
    void tick();
    void finishDrain();
    void publish(qint64 frame);
    qint64 playedFrames() const;
    PcmTrack* reading() const;

    std::vector<std::shared_ptr<PcmTrack>> m_tracks; // [0] is heard now; [1], if any, follows
    std::shared_ptr<PcmSink> m_sink;
    std::vector<char> m_writing; // handed out, not yet taken by the sink
    size_t m_reading = 0;        // the track the stream reads
    qint64 m_handed = 0;         // frames handed to the sink since it started
    quint64 m_run = 0;
    double m_rate = 1;
    bool m_draining = false;
    bool m_finished = false;  // the run's last recording has been heard to its end
    bool m_holding = false;   // suspended: fading out, then handing out nothing
    qint64 m_fadeOutLeft = 0; // frames of the fade-out not yet handed out
    qint64 m_fadeInDone = 0;  // frames of the fade-in handed out
    std::atomic<quint64> m_wanted{0};
    int m_drainId = 0;
    QTimer m_tick;
    mutable QMutex m_heardLock;
    Heard m_heard;
};
