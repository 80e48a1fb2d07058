/*
 * Translates the signals of AudPlayer into what the reading screen shows. A fetch brings up the
 * cover, progress and failure change its text, and a ready recording replaces it with the bar and
 * the playback buttons. Signals about changes made elsewhere move the slider, set the play button
 * or refresh the page. Nothing is connected until attach() is called, and detach() ends it.
 */
#include "app/shw/PlayerView.h"

#include "app/shw/Bar.h"
#include "app/shw/Bdy.h"
#include "app/shw/BtnPly.h"
#include "app/shw/BtnSpd.h"
#include "app/shw/Cvr.h"
#include "app/shw/Sld.h"
#include "ast/AudPlayer.h"
#include "app/PartServices.h"
#include "ast/Ops.h"
#include "ast/Platform.h"
#include "ast/Services.h"

namespace shw {

PlayerView::PlayerView(AudPlayer& player, const Parts& parts, QObject* parent)
    : QObject(parent)
    , m_player(player)
    , m_parts(parts) {}

void PlayerView::attach() {
    // Drops the earlier links first, so a second attach() does not make each signal act twice.
    detach();
    AudPlayer* p = &m_player;
    m_links = {
        connect(p, &AudPlayer::fetching, this, &PlayerView::showFetching),
        connect(p, &AudPlayer::progress, m_parts.cvr, &Cvr::setPer),
        connect(p, &AudPlayer::failed, this, &PlayerView::showFailed),
        connect(p, &AudPlayer::ready, this, &PlayerView::showPlaying),
        connect(p, &AudPlayer::playing, m_parts.bar, &Bar::activate),
        connect(p, &AudPlayer::halted, m_parts.bar, &Bar::deactivate),
        connect(p, &AudPlayer::movedElsewhere, this, &PlayerView::fillAt),
        connect(p, &AudPlayer::pageTurned, m_parts.bdy, &Bdy::update),
        connect(p, &AudPlayer::resumedElsewhere, this, &PlayerView::showResumed),
        connect(p, &AudPlayer::pausedElsewhere, this, &PlayerView::showPaused),
    };
}

// The handles are kept because some links go straight to the cover, the bar or the body;
// disconnecting this object alone would miss those.
void PlayerView::detach() {
    for (const QMetaObject::Connection& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
}

// Shared by fetching and failure: neither has a recording to pause, speed up or seek in.
void PlayerView::hidePlaying() {
    m_parts.ply->hide();
    m_parts.spd->hide();
    m_parts.bar->deactivate();
}

void PlayerView::showFetching() {
    hidePlaying();
    // Reset before it is shown, so the last fetch's percentage or error does not appear.
    m_parts.cvr->init();
    m_parts.cvr->show();
    for (Node* rosette : std::as_const(m_parts.rosettes))
        rosette->setVisible(true);
}

void PlayerView::showFailed() {
    hidePlaying();
    m_parts.cvr->setErr();
    m_parts.cvr->show();
}

void PlayerView::showPlaying() {
    // BtnPly::show() also puts the button into "pus", which fits a recording that has just
    // started.
    m_parts.ply->show();
    // The speed button is offered on iOS and Android alone. The services are reached through the
    // body because this object is not a Node itself.
    if (servicesOf(m_parts.bdy).platform().is(Ops::IOS) ||
        servicesOf(m_parts.bdy).platform().is(Ops::ANDROID))
        m_parts.spd->show();
    m_parts.cvr->hide();
    for (Node* rosette : std::as_const(m_parts.rosettes))
        rosette->setVisible(false);
    m_parts.bar->activate();
}

// Places the slider in proportion to the time: 30000 ms of 120000 is a quarter of its width. A
// duration of 0 or less is turned away, as it would spoil the division.
void PlayerView::fillAt(qint64 ms) {
    const auto duration = static_cast<double>(m_player.duration());
    if (duration <= 0)
        return;
    Sld* sld = m_parts.sld;
    sld->setPosition(sld->WID * static_cast<double>(ms) / duration);
}

// Sets the state directly, without going through act(), which would send the player another
// command.
void PlayerView::showResumed() {
    m_parts.sld->show();
    m_parts.ply->setState(QStringLiteral("pus"));
}

void PlayerView::showPaused() {
    m_parts.sld->hide();
    m_parts.ply->setState(QStringLiteral("ply"));
}

} // namespace shw
