#pragma once

#include "app/shw/FtrBtn.h"

namespace shw {

// Playback speed, normal or fast; its state is the interface language, "_" and the speed.
class BtnSpd : public FtrBtn {
    Q_OBJECT
public:
    static constexpr double FAST = 1.375;

    BtnSpd();
    void init() override;
    void update() override;

protected:
    void act() override;
};

} // namespace shw
