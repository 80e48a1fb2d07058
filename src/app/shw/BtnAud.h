#pragma once

#include "app/shw/FtrBtn.h"

class AudPlayer;

namespace shw {

// Opens the player on the page shown ("ply") and closes it again ("stp").
class BtnAud : public FtrBtn {
    Q_OBJECT
public:
    explicit BtnAud(AudPlayer& player);
    void init() override;
    // There is no English recording: hidden while the text is English and the player closed.
    void update() override;

protected:
    void act() override;

private:
    void open();
    void close();
    AudPlayer& m_player;
};

} // namespace shw
