#include "app/shw/BtnBck.h"

#include "app/App.h"
#include "app/Pge.h"
#include "app/Pth.h"
#include "app/shw/Shw.h"
#include "ast/AudPlayer.h"

namespace shw {

BtnBck::BtnBck(AudPlayer& player)
    : FtrBtn(QStringLiteral("btnBck"))
    , m_player(player) {
    addArtState(QStringLiteral("bck"), QStringLiteral("shw_btn_back.svg"));
}

void BtnBck::init() {
    setHandCursor(true);
}

void BtnBck::act() {
    // A second release inside the delay would otherwise leave the new home screen too.
    if (!Shw::current() || !Pth::app)
        return;
    m_player.destroy();
    Pth::app->go(Pge::P_Hme, true);
}

} // namespace shw
