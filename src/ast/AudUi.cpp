/*
 * Puts the state of playback and downloads on the reading screen's controls, and reads back what
 * the audio engine needs from that screen. Each call asks for the current screen afresh and finds
 * the controls by their string names, so no pointer is kept across a change of screen. Without a
 * screen, the setters do nothing and the getters return false, null or an empty string.
 * showPlaying undoes what showFetching put up.
 */
#include "ast/AudUi.h"

#include "app/shw/Bar.h"
#include "app/shw/Bdy.h"
#include "app/shw/BtnPly.h"
#include "app/shw/BtnSpd.h"
#include "app/shw/Cvr.h"
#include "app/shw/Shw.h"
#include "app/shw/Sld.h"
#include "app/shw/TxtMc.h"
#include "ast/AudPlayer.h"
#include "ast/Ops.h"
#include "ast/PgeHelper.h"
#include "ast/Selection.h"
#include "ast/Services.h"

using shw::Shw;

bool AudUi::onShw() {
    return Shw::current() != nullptr;
}

Services* AudUi::services() {
    Shw* screen = Shw::current();
    return screen ? &screen->services() : nullptr;
}

void AudUi::cvrPer(int percent) {
    if (Shw* screen = Shw::current())
        screen->child<shw::Cvr>(QStringLiteral("cvr"))->setPer(percent);
}

namespace {
// No play or speed button while there is nothing to play, nor the seek bar.
void hidePlaying(Shw* screen) {
    screen->child<shw::BtnPly>(QStringLiteral("btnPly"))->hide();
    screen->child<shw::BtnSpd>(QStringLiteral("btnSpd"))->hide();
    screen->child<shw::Bar>(QStringLiteral("bar"))->deactivate();
}
} // namespace

void AudUi::showFetching() {
    Shw* screen = Shw::current();
    if (!screen)
        return;
    hidePlaying(screen);
    auto* cvr = screen->child<shw::Cvr>(QStringLiteral("cvr"));
    // init comes before show, as setErr does in showFailed, so the cover has its new state when it
    // appears.
    cvr->init();
    cvr->show();
    // showPlaying hides this pair again; showFailed leaves it as it is.
    for (const char* name : {"m107", "m108"})
        screen->child(QLatin1String(name))->setVisible(true);
}

void AudUi::showFailed() {
    Shw* screen = Shw::current();
    if (!screen)
        return;
    hidePlaying(screen);
    auto* cvr = screen->child<shw::Cvr>(QStringLiteral("cvr"));
    cvr->setErr();
    cvr->show();
}

// Scales the position to the bar's width: 30000 ms of a 120000 ms recording fills a quarter of
// WID. Doubles keep the fraction, and a duration of zero or less ends the call before the
// division.
void AudUi::fillAt(qint64 ms) {
    Shw* screen = Shw::current();
    const auto duration = static_cast<double>(AudPlayer::duration());
    if (!screen || duration <= 0)
        return;
    auto* sld = screen->child<shw::Sld>(QStringLiteral("sld"));
    sld->setPosition(sld->WID * static_cast<double>(ms) / duration);
}

void AudUi::barOn() {
    if (Shw* screen = Shw::current())
        screen->child<shw::Bar>(QStringLiteral("bar"))->activate();
}

void AudUi::barOff() {
    if (Shw* screen = Shw::current())
        screen->child<shw::Bar>(QStringLiteral("bar"))->deactivate();
}

void AudUi::showPlaying() {
    Shw* screen = Shw::current();
    if (!screen)
        return;
    screen->child<shw::BtnPly>(QStringLiteral("btnPly"))->show();
    // On other platforms the speed button stays as it was, hidden if showFetching or showFailed
    // ran before.
    if (const Platform& platform = screen->services().platform();
        platform.is(Ops::IOS) || platform.is(Ops::ANDROID))
        screen->child<shw::BtnSpd>(QStringLiteral("btnSpd"))->show();
    screen->child<shw::Cvr>(QStringLiteral("cvr"))->hide();
    for (const char* name : {"m107", "m108"})
        screen->child(QLatin1String(name))->setVisible(false);
    barOn();
}

bool AudUi::hasNextPage() {
    // What the selector's next-page button stands for, taken from the chapter itself: the
    // button's own look is not kept up to date while the player hides the selector.
    Services* on = services();
    if (!on)
        return false;
    const Selection& selection = on->selection();
    // The last page has no successor: of 5 pages, page 4 gives true and page 5 gives false.
    return static_cast<int>(selection.pgeNum) <
           PgeHelper::chpTtlPge(on->data(), int(selection.chpNum));
}

void AudUi::bdyUpdate() {
    if (Shw* screen = Shw::current())
        screen->child<shw::Bdy>(QStringLiteral("bdy"))->update();
}

QString AudUi::title() {
    Shw* screen = Shw::current();
    return screen ? screen->child<shw::TxtMc>(QStringLiteral("txtMc"))->text() : QString();
}

QString AudUi::shwText(const QString& key) {
    const Shw* screen = Shw::current();
    return screen ? screen->services().data().shw.text(key) : QString();
}
