#pragma once

#include "interface/reading/FooterButton.h"

class Recitation;

namespace Reading {

// Play and pause: "pus" while playing (a press pauses), "ply" while paused (a press plays).
class PlayButton : public FooterButton {
    Q_OBJECT
public:
    explicit PlayButton(Recitation& player);
    void init() override;
    // Shown as playback starts, so in "pus".
    void reveal() override;

protected:
    void act() override;

private:
    Recitation& m_player;
};

} // namespace Reading
