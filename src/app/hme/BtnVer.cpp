#include "app/hme/BtnVer.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/hme/BtnOk.h"
#include "app/PartServices.h"
#include "app/Pth.h"
#include "app/Screen.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"

namespace hme {

BtnVer::BtnVer()
    : Btn(QStringLiteral("btnVer"), {104, 134})
    , m_wait(new KbdWait(this)) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_ver.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("آیه"), QStringLiteral("Verse"), {-8, 100, 120, 30});
}

QString BtnVer::verseTitle(Services& services) {
    const DataSet& data = services.data();
    const int chp = int(services.selection().chpNum);
    const QString& lng = services.settings().lng;
    return data.words.text(QStringLiteral("entekhab_ayeh/") + lng) + QLatin1Char(' ') +
           Qrn::getChpNme(data, chp, lng) + QStringLiteral(" (1 ") +
           data.words.text(QStringLiteral("taa/") + lng) + QLatin1Char(' ') +
           QString::number(Qrn::ttlVer(chp)) + QLatin1Char(')');
}

void BtnVer::chooseVerse(KbdWait* wait) {
    Screen* screen = Pth::thsPge();
    if (!screen)
        return;
    const int chp = int(screen->services().selection().chpNum);
    const DataSet& data = screen->services().data();
    auto* kbd = new NumKbd(screen, verseTitle(screen->services()), 0, 1, Qrn::ttlVer(chp));
    wait->open(kbd, [chp, &data](int verse) {
        Screen* home = Pth::thsPge();
        BtnOk* ok = home ? home->child<BtnOk>(QStringLiteral("btnOk")) : nullptr;
        if (!ok)
            return;
        home->services().selection().pgeNum = uint32_t(PgeHelper::chpVerPge(data, chp, verse));
        ok->press();
    });
}

void BtnVer::act() {
    chooseVerse(m_wait);
}

} // namespace hme
