#pragma once

#include "app/shw/FtrBtn.h"

class AudPlayer;

namespace shw {

// Back to a new home screen; ends playback and downloads first.
class BtnBck : public FtrBtn {
    Q_OBJECT
public:
    explicit BtnBck(AudPlayer& player);
    void init() override;

protected:
    void act() override;

private:
    AudPlayer& m_player;
};

} // namespace shw
