/*
 * Names the home screen and hides the app's loading view on entry.
 */
#include "app/hme/Hme.h"

#include "app/_loading/Loading.h"
#include "app/App.h"
#include "app/Pth.h"

namespace hme {

Hme::Hme()
    : Screen(QStringLiteral("hme")) {}

void Hme::entered() {
    Pth::app->loading()->hide();
}

} // namespace hme
