#pragma once

#include <QtGlobal>

struct sonicStreamStruct;

// Faster or slower speech at the same pitch, as a stream over PcmFormat frames: libsonic, which
// is made for speeding up speech (its pitch-period overlap-add keeps the voice's pitch).
class TimeStretch {
public:
    // `rate` times as fast: about n / rate frames come out for n put in.
    explicit TimeStretch(double rate);
    ~TimeStretch();
    TimeStretch(const TimeStretch&) = delete;
    TimeStretch& operator=(const TimeStretch&) = delete;

    double rate() const { return m_rate; }
    void put(const qint16* pcm, qint64 frames);
    // No more input follows: what is still held comes out.
    void finish();
    // Frames ready to take.
    qint64 available() const;
    // Up to `frames` frames into `out`; how many were taken.
    qint64 take(qint16* out, qint64 frames);

private:
    sonicStreamStruct* m_stream;
    double m_rate;
};
