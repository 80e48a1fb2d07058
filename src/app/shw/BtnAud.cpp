/*
 * Swaps the reading screen between its normal layout and the player layout. The art state is the
 * only record of which one is shown: "ply" means closed and a press opens, "stp" means open and a
 * press closes. open() and close() mirror each other over the footer buttons, the page selector
 * and the player, which they find by name on the current screen.
 */
#include "app/shw/BtnAud.h"

#include "app/PartServices.h"
#include "app/shw/BtnLng.h"
#include "app/shw/BtnPly.h"
#include "app/shw/BtnShr.h"
#include "app/shw/BtnSpd.h"
#include "app/shw/Cvr.h"
#include "app/shw/Player.h"
#include "app/shw/SelPge.h"
#include "app/shw/Shw.h"
#include "ast/AudPlayer.h"
#include "ast/Lng.h"
#include "ast/Settings.h"

namespace shw {

BtnAud::BtnAud(AudPlayer& player)
    : FtrBtn(QStringLiteral("btnAud"))
    , m_player(player) {
    addArtState(QStringLiteral("ply"), QStringLiteral("shw_btn_aud_ply.svg"));
    addArtState(QStringLiteral("stp"), QStringLiteral("shw_btn_aud_stp.svg"));
}

void BtnAud::init() {
    setHandCursor(true);
    update();
}

void BtnAud::update() {
    // The state counts as well as the language: in "stp" the button must stay, since it is the way
    // to close the player.
    if (settingsOf(this).shwLng == Lng::EN && state() == QLatin1String("ply")) {
        deactivate();
        place(false);
    } else {
        place(true);
        activate();
    }
}

void BtnAud::act() {
    if (!Shw::current(this))
        return;
    if (state() == QLatin1String("ply"))
        open();
    else
        close();
}

// act() has already checked that there is a current screen, so neither this method nor close()
// tests for null.
void BtnAud::open() {
    Shw* screen = Shw::current(this);
    setState(QStringLiteral("stp"));
    screen->child<BtnShr>(QStringLiteral("btnShr"))->hideAnimated();
    // The first two language buttons give way to btnLn3. setPlayerOpen() comes before the
    // animation, so the mask state is already set when the button starts to move.
    for (const char* name : {"btnLn1", "btnLn2", "btnLn3"}) {
        auto* button = screen->child<BtnLng>(QLatin1String(name));
        button->setPlayerOpen(true);
        if (button->objectName() == QLatin1String("btnLn3"))
            button->showAnimated();
        else
            button->hideAnimated();
    }
    screen->child<SelPge>(QStringLiteral("selPge"))->hide();
    screen->child<Player>(QStringLiteral("player"))->show();
    // Started after the swap, so that what the player signals meets a layout that is already open.
    m_player.begin();
}

void BtnAud::close() {
    Shw* screen = Shw::current(this);
    setState(QStringLiteral("ply"));
    screen->child<BtnShr>(QStringLiteral("btnShr"))->showAnimated();
    for (const char* name : {"btnLn1", "btnLn2", "btnLn3"}) {
        auto* button = screen->child<BtnLng>(QLatin1String(name));
        button->setPlayerOpen(false);
        if (button->objectName() == QLatin1String("btnLn3"))
            button->hideAnimated();
        else
            button->showAnimated();
    }
    // open() has no counterpart for these two: PlayerView shows them once a recording is ready.
    screen->child<BtnPly>(QStringLiteral("btnPly"))->hide();
    screen->child<BtnSpd>(QStringLiteral("btnSpd"))->hide();
    screen->child<SelPge>(QStringLiteral("selPge"))->show();
    screen->child<Player>(QStringLiteral("player"))->hide();
    auto* cvr = screen->child<Cvr>(QStringLiteral("cvr"));
    // Puts the cover back to its first message, so the next opening does not start with an old
    // percentage or error.
    cvr->init();
    cvr->show();
    screen->child(QStringLiteral("m107"))->setVisible(true);
    screen->child(QStringLiteral("m108"))->setVisible(true);
    m_player.destroy();
}

} // namespace shw
