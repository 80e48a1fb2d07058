#include "interface/reading/BackButton.h"

#include "interface/reading/ReadingScreen.h"
#include "interface/shell/Screen.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "services/Recitation.h"

namespace Reading {

BackButton::BackButton(Recitation& player)
    : FooterButton(QStringLiteral("btnBck"))
    , m_player(player) {
    addArtState(QStringLiteral("bck"), QStringLiteral("shw_btn_back.svg"));
}

void BackButton::init() {
    setHandCursor(true);
}

void BackButton::act() {
    // A second release inside the delay would otherwise leave the new home screen too.
    Screen* screen = Screen::of(this);
    if (!screen || !screen->app() || screen->app()->current() != screen)
        return;
    m_player.destroy();
    screen->app()->go(ScreenKeys::HOME, true);
}

} // namespace Reading
