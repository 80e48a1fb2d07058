/*
 * Builds the settings button's icon and captions and, when it acts, opens a new settings panel on
 * the screen that holds it; without a screen it does nothing.
 */
#include "interface/home/SettingsButton.h"

#include "interface/settings/SettingsPanel.h"
#include "interface/shell/Screen.h"
#include "services/Services.h"

namespace Home {

SettingsButton::SettingsButton()
    : Button(QStringLiteral("btnStn"), {104, 134}) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_stn.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("تنظیمات"), QStringLiteral("Settings"), {-8, 100, 120, 30}, 21, 18);
}

void SettingsButton::act() {
    Screen* screen = Screen::of(this);
    if (!screen)
        return;
    (new SettingsPanel(screen, screen->services().data()))->open();
}

} // namespace Home
