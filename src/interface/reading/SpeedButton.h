#pragma once

#include "interface/reading/FooterButton.h"

class Recitation;

namespace Reading {

// Playback speed, normal or fast; its state is the interface language, "_" and the speed.
class SpeedButton : public FooterButton {
    Q_OBJECT
public:
    static constexpr double FAST = 1.375;

    explicit SpeedButton(Recitation& player);
    void init() override;
    void update() override;

protected:
    void act() override;

private:
    Recitation& m_player;
};

} // namespace Reading
