/*
 * Sets up a button that starts hidden, and on a press opens a new about panel over its screen.
 */
#include "interface/home/AboutButton.h"

#include "interface/about/AboutPanel.h"
#include "interface/shell/Screen.h"
#include "services/Services.h"

namespace Home {

AboutButton::AboutButton()
    : Button(QStringLiteral("btnAbt"), {104, 134}) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_abt.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("درباره"), QStringLiteral("About"), {-8, 100, 120, 30});
}

void AboutButton::act() {
    Screen* screen = Screen::of(this);
    // Without a screen there are no services to hand to the panel.
    if (!screen)
        return;
    (new AboutPanel(screen, screen->services().data(), screen->services().platform()))->open();
}

} // namespace Home
