#pragma once

#include "services/AudioPlayer.h"

// The in-process player: plays at its own speed and tells the desktop nothing.
class InProcessPlayer : public AudioPlayer {
    Q_OBJECT
public:
    using AudioPlayer::AudioPlayer;
    bool isNative() const override { return false; }

protected:
    void failed(const QString& why) override;
};
