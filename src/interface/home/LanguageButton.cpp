#include "interface/home/LanguageButton.h"

#include "interface/home/HomeScreen.h"
#include "interface/shared/PartServices.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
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
}

} // namespace Home
