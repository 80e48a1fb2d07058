#include "app/hme/BtnVer.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/hme/BtnOk.h"
#include "app/hme/Ftr.h"
#include "app/hme/Hme.h"
#include "app/Screen.h"
#include "app/SelectorLabel.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Sel.h"

#include <QPointer>

namespace hme {

BtnVer::BtnVer()
    : Btn(QStringLiteral("btnVer"), {104, 134})
    , m_wait(new KbdWait(this)) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_ver.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("آیه"), QStringLiteral("Verse"), {-8, 100, 120, 30});
}

QString BtnVer::verseTitle() {
    return SelectorLabel::verseTitle(int(Sel::chpNum));
}

void BtnVer::chooseVerse(Screen* screen, KbdWait* wait) {
    if (!screen)
        return;
    const int chp = int(Sel::chpNum);
    auto* kbd = new NumKbd(screen, verseTitle(), 0, 1, Qrn::ttlVer(chp));
    wait->open(kbd, [chp, home = QPointer<Screen>(screen)](int verse) {
        auto* screen = qobject_cast<Hme*>(home.data());
        BtnOk* ok = screen ? screen->ftr()->btnOk() : nullptr;
        if (!ok)
            return;
        Sel::pgeNum = uint32_t(PgeHelper::chpVerPge(chp, verse));
        ok->press();
    });
}

void BtnVer::act() {
    chooseVerse(Screen::of(this), m_wait);
}

} // namespace hme
