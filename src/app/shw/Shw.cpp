#include "app/shw/Shw.h"

#include "app/_loading/Loading.h"
#include "app/App.h"
#include "app/Pth.h"

namespace shw {

Shw::Shw()
    : Screen(QStringLiteral("shw")) {}

void Shw::entered() {
    Pth::app->loading()->hide();
}

} // namespace shw
