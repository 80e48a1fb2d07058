#pragma once

#include "app/shw/FtrBtn.h"

class AudPlayer;

namespace shw {

// Playback speed, normal or fast; its state is the interface language, "_" and the speed.
class BtnSpd : public FtrBtn {
    Q_OBJECT
public:
    static constexpr double FAST = 1.375;

    explicit BtnSpd(AudPlayer& player);
    void init() override;
    void update() override;

protected:
    void act() override;

private:
    AudPlayer& m_player;
};

} // namespace shw
