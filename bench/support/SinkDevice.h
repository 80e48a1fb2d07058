#pragma once

#include <QAudioDevice>

class SinkCapture;

// The capture sink as an audio output, for a bench that plays into it both through the app's
// player and through plain Qt.
class SinkDevice {
public:
    // The sink's output, made the app's player's device; a null device, with the reason on
    // standard error after `figure`, when the sink is not ready or not listed. Call it once the
    // application object exists.
    static QAudioDevice use(const SinkCapture& capture, const char* figure);
};
