#pragma once

#include "app/shw/FtrBtn.h"

class AudPlayer;

namespace shw {

// Play and pause: "pus" while playing (a press pauses), "ply" while paused (a press plays).
class BtnPly : public FtrBtn {
    Q_OBJECT
public:
    explicit BtnPly(AudPlayer& player);
    void init() override;
    // Shown as playback starts, so in "pus".
    void show() override;

protected:
    void act() override;

private:
    AudPlayer& m_player;
};

} // namespace shw
