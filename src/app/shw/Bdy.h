#pragma once

#include "platform/Node.h"

class Settings;
class AudPlayer;

namespace shw {

class Player;
class SelPge;
class TxtBrd;

// The reading screen's body: the text board, the page selector, the player and the wait cover.
class Bdy : public Node {
    Q_OBJECT
public:
    Bdy(const Settings& settings, AudPlayer& player);

    void init() override;
    void update() override;
    void activate() override;
    void deactivate() override;

    SelPge* selector() const { return m_selPge; }

private:
    TxtBrd* m_txtBrd = nullptr;
    SelPge* m_selPge = nullptr;
    Player* m_player = nullptr;
};

} // namespace shw
