#include "interface/home/LanguageButton.h"

#include "interface/home/HomeScreen.h"
#include "interface/shared/PartServices.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "platform/Accessible.h"
#include "platform/Announcement.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Settings.h"

namespace Home {

LanguageButton::LanguageButton()
    : Button(QStringLiteral("btnLng"), {100, 100}) {
    // Each state offers the other language.
    addCaptions(QStringLiteral("EN"), Fonts::FRANKLIN, 30, QStringLiteral("فا"), Fonts::HOMA, 38,
                {0, 28, 100, 46});
    centreCaptions({50, 50});
}

void LanguageButton::act() {
    const QString next = settingsOf(this).language == Language::FA ? Language::EN : Language::FA;
    settingsOf(this).language = next;
    settingsOf(this).textLanguage = next;
    if (auto* home = qobject_cast<HomeScreen*>(Screen::of(this)))
        home->update(true);
    // The button keeps the focus and offers the other language now, in the new one: its new
    // name is told as news, since the new name of the focused control is not read by Orca 43
    // through Qt 6.4's bridge.
    Announcement::say(Accessible::describe(this).name);
}

} // namespace Home
