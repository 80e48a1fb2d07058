/*
 * Turns a press into pause or play by the art state it is in, so code that changes playback
 * elsewhere must set the state too.
 */
#include "interface/reading/PlayButton.h"

#include "interface/reading/ReadingScreen.h"
#include "services/Recitation.h"

namespace Reading {

PlayButton::PlayButton(Recitation& player)
    : FooterButton(QStringLiteral("btnPly"))
    , m_player(player) {
    addArtState(QStringLiteral("pus"), QStringLiteral("shw_btn_pause.svg"));
    addArtState(QStringLiteral("ply"), QStringLiteral("shw_btn_play.svg"));
    place(false);
}

void PlayButton::init() {
    setHandCursor(true);
    place(false);
}

void PlayButton::reveal() {
    // Set before the button shows, so it does not appear with "ply" left from an earlier pause.
    setState(QStringLiteral("pus"));
    FooterButton::reveal();
}

void PlayButton::act() {
    if (!ReadingScreen::current(this))
        return;
    if (state() == QLatin1String("pus")) {
        m_player.pause();
        setState(QStringLiteral("ply"));
    } else {
        m_player.play();
        setState(QStringLiteral("pus"));
    }
}

} // namespace Reading
