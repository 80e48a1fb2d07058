/*
 * Builds the middle of the reading screen and passes the screen's calls on to its parts. update()
 * is the way to show another page: the step buttons and a page turn of the player both end there,
 * and it refreshes the text board and the selector.
 */
#include "app/shw/Bdy.h"

#include "app/shw/Player.h"
#include "app/shw/SelPge.h"
#include "app/shw/TxtBrd.h"
#include "app/shw/Wait.h"

namespace shw {

Bdy::Bdy(const Settings& settings, AudPlayer& player)
    : Node(QStringLiteral("bdy")) {
    setSize({600, 1000});
    m_txtBrd = add(new TxtBrd(), QStringLiteral("txtBrd"), TxtBrd::POS);
    m_selPge = add(new SelPge(), QStringLiteral("selPge"));
    m_player = add(new Player(player), QStringLiteral("player"));
    // Added last, so it stacks above the text board it shares a position with. No field is kept:
    // the step buttons find it by the name "wait".
    add(new Wait(settings), QStringLiteral("wait"), TxtBrd::POS);
}

void Bdy::init() {
    m_player->init();
    m_txtBrd->init();
    m_selPge->init();
}

void Bdy::update() {
    m_txtBrd->update();
    m_selPge->update();
}

// The player is left out because its bar is switched on when playback starts.
void Bdy::activate() {
    m_txtBrd->activate();
    m_selPge->activate();
}

void Bdy::deactivate() {
    m_player->deactivate();
    m_txtBrd->deactivate();
    m_selPge->deactivate();
}

} // namespace shw
