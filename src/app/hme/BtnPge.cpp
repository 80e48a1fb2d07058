#include "app/hme/BtnPge.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/hme/BtnOk.h"
#include "app/Pth.h"
#include "app/Screen.h"
#include "ast/PgeHelper.h"
#include "ast/Sel.h"
#include "ast/Services.h"
#include "ast/Stn.h"
#include "platform/Log.h"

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

QString BtnPge::pageTitle(const DataSet& data) {
    return data.words.text(QStringLiteral("entekhab_safhe/") + Stn::lng) + QStringLiteral(" (1 ") +
           data.words.text(QStringLiteral("taa/") + Stn::lng) + QStringLiteral(" 604)");
}

void BtnPge::act() {
    Screen* screen = Pth::thsPge();
    if (!screen)
        return;
    const DataSet& data = screen->services().data();
    auto* kbd = new NumKbd(screen, pageTitle(data), 0, 1, QURAN_PAGES);
    m_wait->open(kbd, [&data](int page) {
        Screen* home = Pth::thsPge();
        BtnOk* ok = home ? home->child<BtnOk>(QStringLiteral("btnOk")) : nullptr;
        if (!ok)
            return;
        const int chp = PgeHelper::qrnPgeChp(data, page);
        if (chp < 1 || chp > 114) {
            MLOG << "Error: Quran page " << page << " starts in no chapter";
            return;
        }
        Sel::chpNum = uint32_t(chp);
        Sel::pgeNum = uint32_t(PgeHelper::chpVerPge(data, chp, PgeHelper::qrnPgeVerAz(data, page)));
        ok->press();
    });
}

} // namespace hme
