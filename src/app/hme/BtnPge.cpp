#include "app/hme/BtnPge.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/hme/BtnOk.h"
#include "app/hme/Ftr.h"
#include "app/hme/Hme.h"
#include "app/Screen.h"
#include "ast/Dta.h"
#include "ast/PgeHelper.h"
#include "ast/Sel.h"
#include "ast/Stn.h"
#include "platform/Log.h"

#include <QPointer>

namespace hme {

namespace {
constexpr int QURAN_PAGES = 604;
}

BtnPge::BtnPge()
    : Btn(QStringLiteral("btnPge"), {104, 134})
    , m_wait(new KbdWait(this)) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_pge.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("صفحه"), QStringLiteral("Page"), {-8, 100, 120, 30});
}

QString BtnPge::pageTitle() {
    return Dta::words.text(QStringLiteral("entekhab_safhe/") + Stn::lng) + QStringLiteral(" (1 ") +
           Dta::words.text(QStringLiteral("taa/") + Stn::lng) + QStringLiteral(" 604)");
}

void BtnPge::act() {
    Screen* screen = Screen::of(this);
    if (!screen)
        return;
    auto* kbd = new NumKbd(screen, pageTitle(), 0, 1, QURAN_PAGES);
    m_wait->open(kbd, [home = QPointer<Screen>(screen)](int page) {
        auto* screen = qobject_cast<Hme*>(home.data());
        BtnOk* ok = screen ? screen->ftr()->btnOk() : nullptr;
        if (!ok)
            return;
        const int chp = PgeHelper::qrnPgeChp(page);
        if (chp < 1 || chp > 114) {
            MLOG << "Error: Quran page " << page << " starts in no chapter";
            return;
        }
        Sel::chpNum = uint32_t(chp);
        Sel::pgeNum = uint32_t(PgeHelper::chpVerPge(chp, PgeHelper::qrnPgeVerAz(page)));
        ok->press();
    });
}

} // namespace hme
