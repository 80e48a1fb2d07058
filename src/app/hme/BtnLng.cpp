/*
 * Flips the language between Persian and English in both settings, lng and shwLng, then updates
 * the home screen so its texts follow.
 */
#include "app/hme/BtnLng.h"

#include "app/App.h"
#include "app/hme/Hme.h"
#include "app/PartServices.h"
#include "app/Screen.h"
#include "ast/Fnt.h"
#include "ast/Lng.h"
#include "ast/Settings.h"

namespace hme {

BtnLng::BtnLng()
    : Btn(QStringLiteral("btnLng"), {100, 100}) {
    // Each state offers the other language.
    addCaptions(QStringLiteral("EN"), Fnt::FRANKLIN, 30, QStringLiteral("فا"), Fnt::HOMA, 38,
                {0, 28, 100, 46});
    // The two scripts seat their letters differently, so each caption is centred by its drawn
    // letters.
    centreCaptions({50, 50});
}

void BtnLng::act() {
    const QString next = settingsOf(this).lng == Lng::FA ? Lng::EN : Lng::FA;
    settingsOf(this).lng = next;
    settingsOf(this).shwLng = next;
    if (auto* home = qobject_cast<Hme*>(Screen::of(this)))
        home->update(true);
}

} // namespace hme
