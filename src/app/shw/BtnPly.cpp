/*
 * Pauses and resumes playback, with the art state as the record of what the next press does.
 * PlayerView sets the same state when playback is paused or resumed from elsewhere, so the button
 * stays in step.
 */
#include "app/shw/BtnPly.h"

#include "app/shw/Shw.h"
#include "ast/AudPlayer.h"

namespace shw {

BtnPly::BtnPly(AudPlayer& player)
    : FtrBtn(QStringLiteral("btnPly"))
    , m_player(player) {
    addArtState(QStringLiteral("pus"), QStringLiteral("shw_btn_pause.svg"));
    addArtState(QStringLiteral("ply"), QStringLiteral("shw_btn_play.svg"));
    place(false);
}

void BtnPly::init() {
    setHandCursor(true);
    place(false);
}

// The state is set before the button appears, so a "ply" left from the last recording is not seen.
void BtnPly::show() {
    setState(QStringLiteral("pus"));
    FtrBtn::show();
}

void BtnPly::act() {
    if (!Shw::current(this))
        return;
    if (state() == QLatin1String("pus")) {
        m_player.pause();
        setState(QStringLiteral("ply"));
    } else {
        m_player.play();
        setState(QStringLiteral("pus"));
    }
}

} // namespace shw
