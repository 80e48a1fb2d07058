/*
 * Builds the footer button that opens a new settings panel on its screen; without a screen a press
 * does nothing.
 */
#include "app/hme/BtnStn.h"

#include "app/_appStn/AppStn.h"
#include "app/Screen.h"
#include "ast/Services.h"

namespace hme {

BtnStn::BtnStn()
    : Btn(QStringLiteral("btnStn"), {104, 134}) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_stn.svg"), {25, 25, 54, 54});
    // The box runs from -8 to 112, so the caption is centred on 52, the button's middle.
    addCaptions(QStringLiteral("تنظیمات"), QStringLiteral("Settings"), {-8, 100, 120, 30}, 21, 18);
}

void BtnStn::act() {
    Screen* screen = Screen::of(this);
    if (!screen)
        return;
    (new AppStn(screen, screen->services().data()))->show();
}

} // namespace hme
