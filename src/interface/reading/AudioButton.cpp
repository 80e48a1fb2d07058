/*
 * Switches the reading screen between turning pages and playing the recitation. act() chooses
 * open() or close() from the button's own state, "ply" or "stp", and each sets the other state for
 * the next press. The two methods mirror each other over the sibling controls, which they look up
 * by name on the current screen, so a control added to one normally needs its counterpart in the
 * other. begin() and destroy() on the shared Recitation come last, after the controls have been
 * rearranged.
 */
#include "interface/reading/AudioButton.h"

#include "interface/reading/LanguageButton.h"
#include "interface/reading/PageSelector.h"
#include "interface/reading/PlayButton.h"
#include "interface/reading/Player.h"
#include "interface/reading/PlayerStatus.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/ShareButton.h"
#include "interface/reading/SpeedButton.h"
#include "interface/shared/PartServices.h"
#include "services/Language.h"
#include "services/Recitation.h"
#include "services/Settings.h"

namespace Reading {

AudioButton::AudioButton(Recitation& player)
    : FooterButton(QStringLiteral("btnAud"))
    , m_player(player) {
    addArtState(QStringLiteral("ply"), QStringLiteral("shw_btn_aud_ply.svg"));
    addArtState(QStringLiteral("stp"), QStringLiteral("shw_btn_aud_stp.svg"));
}

void AudioButton::init() {
    setHandCursor(true);
    update();
}

void AudioButton::update() {
    // The state matters as much as the language: with English text and state "ply" the button
    // goes, but in state "stp" it stays, so an open player can still be closed.
    if (settingsOf(this).textLanguage == Language::EN && state() == QLatin1String("ply")) {
        // place() leaves presses as they are, so they are switched separately in both branches.
        deactivate();
        place(false);
    } else {
        place(true);
        activate();
    }
}

void AudioButton::act() {
    // open() and close() use the screen without testing it; this check covers both.
    if (!ReadingScreen::current(this))
        return;
    if (state() == QLatin1String("ply"))
        open();
    else
        close();
}

void AudioButton::open() {
    ReadingScreen* screen = ReadingScreen::current(this);
    setState(QStringLiteral("stp"));
    screen->child<ShareButton>(QStringLiteral("btnShr"))->hideAnimated();
    for (const char* name : {"btnLn1", "btnLn2", "btnLn3"}) {
        auto* button = screen->child<LanguageButton>(QLatin1String(name));
        button->setPlayerOpen(true);
        if (button->objectName() == QLatin1String("btnLn3"))
            button->showAnimated();
        else
            button->hideAnimated();
    }
    screen->child<PageSelector>(QStringLiteral("selPge"))->hide();
    screen->child<Player>(QStringLiteral("player"))->show();
    m_player.begin();
}

void AudioButton::close() {
    ReadingScreen* screen = ReadingScreen::current(this);
    setState(QStringLiteral("ply"));
    screen->child<ShareButton>(QStringLiteral("btnShr"))->showAnimated();
    for (const char* name : {"btnLn1", "btnLn2", "btnLn3"}) {
        auto* button = screen->child<LanguageButton>(QLatin1String(name));
        button->setPlayerOpen(false);
        if (button->objectName() == QLatin1String("btnLn3"))
            button->hideAnimated();
        else
            button->showAnimated();
    }
    // open() does not show these two itself, but closing has to take them away along with the
    // player.
    screen->child<PlayButton>(QStringLiteral("btnPly"))->hide();
    screen->child<SpeedButton>(QStringLiteral("btnSpd"))->hide();
    screen->child<PageSelector>(QStringLiteral("selPge"))->show();
    screen->child<Player>(QStringLiteral("player"))->hide();
    auto* cvr = screen->child<PlayerStatus>(QStringLiteral("cvr"));
    cvr->init();
    cvr->show();
    screen->child(QStringLiteral("m107"))->setVisible(true);
    screen->child(QStringLiteral("m108"))->setVisible(true);
    m_player.destroy();
}

} // namespace Reading
