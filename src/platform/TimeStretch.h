#pragma once

#include <QByteArray>

// Faster or slower speech at the same pitch: waveform-similarity overlap-add over 16-bit
// interleaved stereo.
class TimeStretch {
public:
    // The samples played `rate` times as fast: about size / rate long, the pitch unchanged.
    static QByteArray stretch(const QByteArray& pcm, double rate);
};
