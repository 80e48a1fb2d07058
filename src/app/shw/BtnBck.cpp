#include "app/shw/BtnBck.h"

#include "app/App.h"
#include "app/Pge.h"
#include "app/Screen.h"
#include "app/shw/Shw.h"
#include "ast/AudPlayer.h"

namespace shw {

BtnBck::BtnBck(AudPlayer& player)
    : FtrBtn(QStringLiteral("btnBck"))
    , m_player(player) {
    addArtState(QStringLiteral("bck"), QStringLiteral("shw_btn_back.svg"));
}

void BtnBck::init() {
    setHandCursor(true);
}

void BtnBck::act() {
    // A second release inside the delay would otherwise leave the new home screen too.
    Screen* screen = Screen::of(this);
    if (!screen || !screen->app() || screen->app()->current() != screen)
        return;
    m_player.destroy();
    screen->app()->go(Pge::P_Hme, true);
}

} // namespace shw
