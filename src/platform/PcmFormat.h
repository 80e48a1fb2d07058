#pragma once

#include <QtGlobal>

// The one sample format of the player, its decoders and its outputs: 16-bit interleaved stereo at
// 44.1 kHz.
struct PcmFormat {
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr int BYTES_PER_FRAME = 4;
    // Every start and stop of the sound ramps over this many frames (5 ms): no click is heard.
    static constexpr qint64 FADE_FRAMES = RATE / 200;

    static constexpr qint64 bytesForMs(qint64 ms) { return ms * RATE / 1000 * BYTES_PER_FRAME; }
};
