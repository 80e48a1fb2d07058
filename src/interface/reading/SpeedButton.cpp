/*
 * Switches playback between normal speed and FAST and shows the label for the speed and interface
 * language. act() stores "r" or "f" in the settings and passes the matching rate to the player;
 * update() then derives the label from the settings.
 */
#include "interface/reading/SpeedButton.h"

#include "interface/reading/ReadingScreen.h"
#include "interface/shared/PartServices.h"
#include "services/Recitation.h"
#include "services/Settings.h"

namespace Reading {

SpeedButton::SpeedButton(Recitation& player)
    : FooterButton(QStringLiteral("btnSpd"))
    , m_player(player) {
    const QString homa = QStringLiteral("B Homa");
    const QString franklin = QStringLiteral("Franklin Gothic Medium");
    // These names must equal what update() joins together, such as "fa" + "_" + "r".
    addLabelState(QStringLiteral("fa_r"), QStringLiteral("عادی"), homa, 27);
    addLabelState(QStringLiteral("fa_f"), QStringLiteral("سریع"), homa, 27);
    addLabelState(QStringLiteral("en_r"), QStringLiteral("1×"), franklin, 22);
    addLabelState(QStringLiteral("en_f"), QStringLiteral("1.4×"), franklin, 20);
    place(false);
}

void SpeedButton::init() {
    setHandCursor(true);
    place(false);
    update();
}

void SpeedButton::update() {
    setState(settingsOf(this).language + QLatin1Char('_') + settingsOf(this).speed);
}

void SpeedButton::act() {
    if (!ReadingScreen::current(this))
        return;
    // The label shown decides the direction: any state but the normal one goes back to normal
    // speed.
    if (state() == settingsOf(this).language + QStringLiteral("_r")) {
        settingsOf(this).speed = QStringLiteral("f");
        m_player.setSpeed(FAST);
    } else {
        settingsOf(this).speed = QStringLiteral("r");
        m_player.setSpeed(1);
    }
    update();
}

} // namespace Reading
