#include "app/shw/BtnBck.h"

#include "app/App.h"
#include "app/Pge.h"
#include "app/Screen.h"
#include "app/shw/Shw.h"
#include "ast/AudPlayer.h"

namespace shw {

BtnBck::BtnBck()
    : FtrBtn(QStringLiteral("btnBck")) {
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
    AudPlayer::destroy();
    screen->app()->go(Pge::P_Hme, true);
}

} // namespace shw
