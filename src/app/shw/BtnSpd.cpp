/*
 * Switches playback between normal and fast speed. The choice is held in the static Stn::spd, and
 * the label is derived from it by update(), so act() changes the value and the player first and
 * refreshes the label last.
 */
#include "app/shw/BtnSpd.h"

#include "app/shw/Shw.h"
#include "ast/AudPlayer.h"
#include "ast/Stn.h"

namespace shw {

BtnSpd::BtnSpd(AudPlayer& player)
    : FtrBtn(QStringLiteral("btnSpd"))
    , m_player(player) {
    const QString homa = QStringLiteral("B Homa");
    const QString franklin = QStringLiteral("Franklin Gothic Medium");
    addLabelState(QStringLiteral("fa_r"), QStringLiteral("عادی"), homa, 27);
    addLabelState(QStringLiteral("fa_f"), QStringLiteral("سریع"), homa, 27);
    addLabelState(QStringLiteral("en_r"), QStringLiteral("1×"), franklin, 22);
    // The label is rounded: the speed set is FAST, 1.375.
    addLabelState(QStringLiteral("en_f"), QStringLiteral("1.4×"), franklin, 20);
    place(false);
}

void BtnSpd::init() {
    setHandCursor(true);
    place(false);
    update();
}

void BtnSpd::update() {
    // The result must be one of the four names given in the constructor: "fa" and "f" make "fa_f".
    // A new language or speed needs its own label state.
    setState(Stn::lng + QLatin1Char('_') + Stn::spd);
}

void BtnSpd::act() {
    if (!Shw::current())
        return;
    if (state() == Stn::lng + QStringLiteral("_r")) {
        Stn::spd = QStringLiteral("f");
        m_player.setSpeed(FAST);
    } else {
        Stn::spd = QStringLiteral("r");
        m_player.setSpeed(1);
    }
    update();
}

} // namespace shw
