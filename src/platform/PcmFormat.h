#pragma once

#include <QtGlobal>

// The one sample format of the player, its decoders and its outputs: 16-bit interleaved stereo at
// 44.1 kHz.
struct PcmFormat {
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr int BYTES_PER_FRAME = 4;

    static constexpr qint64 bytesForMs(qint64 ms) { return ms * RATE / 1000 * BYTES_PER_FRAME; }
};
