#pragma once

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class PcmDecoder;
class TimeStretch;

// One recording as the sink's thread plays it: decoded and, away from normal speed,
// time-stretched a bounded amount ahead of what has been handed to the sink, never the whole
// recording. Output frames are counted from where the track last started (a new sink, a seek);
// each rate change starts a new segment of that count, so that any output frame can be traced
// back to the frame of the recording it came from.
class PcmTrack {
public:
    PcmTrack(quint64 serial, const QString& file, std::unique_ptr<PcmDecoder> decoder);
    ~PcmTrack();

    // False, with error() set, when the file holds no audio that decodes.
    bool open();
    quint64 serial() const { return m_serial; }
    const QString& file() const { return m_file; }
    QString error() const { return m_error; }
    // Frames of the recording.
    qint64 frames() const { return m_frames; }

    // Output starts afresh at output frame 0 from frame `from` of the recording.
    void restart(qint64 from, double rate);
    // Output goes on from the first frame not yet handed out, at a new rate, from the frame of
    // the recording that it stands for; what was made ahead at the old rate is dropped.
    void changeRate(double rate);
    // Makes output until `frames` frames are ready or the recording is used up.
    void fill(qint64 frames);
    // Makes one piece of output (a few thousand frames) if fewer than `frames` are ready: a
    // bounded amount of work, between which the sink is fed.
    void fillStep(qint64 frames);
    qint64 ready() const { return qint64(m_ready.size() / 2) - m_readAt; }
    // Everything has been made and handed out.
    bool drained() const { return m_ended && ready() == 0; }
    // Hands out up to `frames` frames into `out`, making more first if too few are ready.
    qint64 take(char* out, qint64 frames);
    // Output frames handed out since the last restart.
    qint64 taken() const { return m_taken; }
    // The frame of the recording that output frame `out` (since the last restart) stands for.
    qint64 sourceAt(qint64 out) const;

    // Where the track begins and ends in its sink's stream, in frames; -1 until known.
    qint64 streamStart = -1;
    qint64 streamEnd = -1;

private:
    struct Segment {
        qint64 out;    // first output frame of the segment
        qint64 source; // frame of the recording it came from
        double rate;
    };
    void resume(qint64 from, double rate);
    void make();

    quint64 m_serial;
    QString m_file;
    std::unique_ptr<PcmDecoder> m_decoder;
    std::unique_ptr<TimeStretch> m_stretch;
    QString m_error;
    qint64 m_frames = 0;
    QVector<Segment> m_segments;
    std::vector<qint16> m_decoded; // the last frames read from the decoder
    std::vector<qint16> m_ready;   // made, interleaved; handed out from m_readAt (frames)
    qint64 m_readAt = 0;
    qint64 m_taken = 0;
    bool m_ended = false; // the decoder is used up and the stretcher flushed
};
