#pragma once

#include "platform/PcmFormat.h"

#include <QAudioFormat>

// The player's sample format as Qt Multimedia spells it, for its decoder and its sink alike.
inline QAudioFormat qtPcmFormat() {
    QAudioFormat f;
    f.setSampleRate(PcmFormat::RATE);
    f.setChannelCount(PcmFormat::CHANNELS);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}
