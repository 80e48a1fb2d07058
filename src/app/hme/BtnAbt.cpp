/*
 * Builds the footer button, hidden at first, that puts a new about panel on its screen when
 * pressed; without a screen the press does nothing.
 */
#include "app/hme/BtnAbt.h"

#include "app/_abt/Abt.h"
#include "app/Screen.h"
#include "ast/Services.h"

namespace hme {

BtnAbt::BtnAbt()
    : Btn(QStringLiteral("btnAbt"), {104, 134}) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_abt.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("درباره"), QStringLiteral("About"), {-8, 100, 120, 30});
}

void BtnAbt::act() {
    Screen* screen = Screen::of(this);
    if (!screen)
        return;
    (new Abt(screen, screen->services().data(), screen->services().platform()))->show();
}

} // namespace hme
