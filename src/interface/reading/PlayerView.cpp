/*
 * Turns the recitation's signals into the look of the cover, seek bar and buttons. attach makes
 * the connections and keeps them in a list, which detach uses to undo them. A fetch shows the
 * cover and hides the controls; its outcome then leads to showPlaying or showFailed. Pausing and
 * resuming elsewhere change only the fill's brightness and the play button's state.
 */
#include "interface/reading/PlayerView.h"

#include "interface/reading/Body.h"
#include "interface/reading/PlayButton.h"
#include "interface/reading/PlayerStatus.h"
#include "interface/reading/SeekBar.h"
#include "interface/reading/SeekFill.h"
#include "interface/reading/SpeedButton.h"
#include "interface/shared/PartServices.h"
#include "services/Platform.h"
#include "services/PlatformNames.h"
#include "services/Recitation.h"
#include "services/Services.h"

namespace Reading {

PlayerView::PlayerView(Recitation& player, const Parts& parts, QObject* parent)
    : QObject(parent)
    , m_player(player)
    , m_parts(parts) {}

void PlayerView::attach() {
    // Without this a second attach would double the connections, and each signal would run its
    // slots twice.
    detach();
    Recitation* p = &m_player;
    // Slots run in the order they are connected, so on a turned page the body is updated before
    // the fill is placed.
    m_links = {
        connect(p, &Recitation::fetching, this, &PlayerView::showFetching),
        connect(p, &Recitation::progress, m_parts.cvr, &PlayerStatus::setPer),
        connect(p, &Recitation::failed, this, &PlayerView::showFailed),
        connect(p, &Recitation::ready, this, &PlayerView::showPlaying),
        connect(p, &Recitation::playing, m_parts.bar, &SeekBar::activate),
        connect(p, &Recitation::halted, m_parts.bar, &SeekBar::deactivate),
        connect(p, &Recitation::movedElsewhere, this, &PlayerView::fillAt),
        connect(p, &Recitation::pageTurned, m_parts.body, &Body::update),
        // The new page's fill starts where its sound does, not swept back from the last one's.
        connect(p, &Recitation::pageTurned, this, [this] { fillAt(m_player.position()); }),
        connect(p, &Recitation::finished, this, &PlayerView::showFinished),
        connect(p, &Recitation::resumedElsewhere, this, &PlayerView::showResumed),
        connect(p, &Recitation::pausedElsewhere, this, &PlayerView::showPaused),
    };
}

void PlayerView::detach() {
    for (const QMetaObject::Connection& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
}

void PlayerView::hidePlaying() {
    m_parts.ply->conceal();
    m_parts.speed->conceal();
    m_parts.bar->deactivate();
}

void PlayerView::showFetching() {
    hidePlaying();
    // Puts the connecting text back, as the cover may still hold a percentage or failure text from
    // an earlier fetch.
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
    // reveal also puts the button in "pus", whatever state it was hidden in.
    m_parts.ply->reveal();
    if (servicesOf(m_parts.body).platform().is(PlatformNames::IOS) ||
        servicesOf(m_parts.body).platform().is(PlatformNames::ANDROID))
        m_parts.speed->reveal();
    m_parts.cvr->hide();
    for (Node* rosette : std::as_const(m_parts.rosettes))
        rosette->setVisible(false);
    m_parts.bar->activate();
}

void PlayerView::fillAt(qint64 ms) {
    const auto duration = static_cast<double>(m_player.duration());
    // Without a known length there is nothing to divide by, and the fill stays where it is.
    if (duration <= 0)
        return;
    SeekFill* sld = m_parts.sld;
    // The share heard, times the full width: 30000 ms of 120000 puts the fill at a quarter of WID.
    sld->setPosition(sld->WID * static_cast<double>(ms) / duration);
}

void PlayerView::showResumed() {
    m_parts.sld->brighten();
    // Only the look changes; a press would tell the player to play once more.
    m_parts.ply->setState(QStringLiteral("pus"));
}

void PlayerView::showFinished() {
    // Play starts the recording again.
    m_parts.ply->setState(QStringLiteral("ply"));
}

void PlayerView::showPaused() {
    m_parts.sld->dim();
    m_parts.ply->setState(QStringLiteral("ply"));
}

} // namespace Reading
