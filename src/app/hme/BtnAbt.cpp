#include "app/hme/BtnAbt.h"

#include "app/Pth.h"
#include "app/Screen.h"
#include "platform/Log.h"

#if __has_include("app/_abt/Abt.h")
#include "app/_abt/Abt.h"
#define MIRVALE_HAS_ABT 1
#endif

namespace hme {

BtnAbt::BtnAbt()
    : Btn(QStringLiteral("btnAbt"), {104, 134}) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_abt.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("درباره"), QStringLiteral("About"), {-8, 100, 120, 30});
}

void BtnAbt::act() {
    Screen* screen = Pth::thsPge();
    if (!screen)
        return;
#ifdef MIRVALE_HAS_ABT
    (new Abt(screen))->show();
#else
    MLOG << "About panel not available";
#endif
}

} // namespace hme
