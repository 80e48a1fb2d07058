/*
 * Asks for a verse of the selected chapter and opens the chapter page that holds it. The keypad's
 * limit is the chapter's verse count, and only pgeNum changes, since the chapter is already
 * selected.
 */
#include "app/hme/BtnVer.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/hme/BtnOk.h"
#include "app/hme/Ftr.h"
#include "app/hme/Hme.h"
#include "app/PartServices.h"
#include "app/Screen.h"
#include "app/SelectorLabel.h"
#include "ast/PgeHelper.h"
#include "ast/Qrn.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"

#include <QPointer>

namespace hme {

BtnVer::BtnVer()
    : Btn(QStringLiteral("btnVer"), {104, 134})
    , m_wait(new KbdWait(this)) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_ver.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("آیه"), QStringLiteral("Verse"), {-8, 100, 120, 30});
}

QString BtnVer::verseTitle(Services& services) {
    return SelectorLabel::verseTitle(services.data(), int(services.selection().chpNum),
                                     services.settings().lng);
}

// Static, with the wait object passed in, so that a caller other than this button can use it;
// opening drops a keypad that `wait` was still waiting for.
void BtnVer::chooseVerse(Screen* screen, KbdWait* wait) {
    if (!screen)
        return;
    // Read once, so the verse limit and the later page lookup use the same chapter.
    const int chp = int(screen->services().selection().chpNum);
    const DataSet& data = screen->services().data();
    auto* kbd = new NumKbd(screen, verseTitle(screen->services()), 0, 1, Qrn::ttlVer(chp));
    wait->open(kbd, [chp, &data, home = QPointer<Screen>(screen)](int verse) {
        auto* screen = qobject_cast<Hme*>(home.data());
        BtnOk* ok = screen ? screen->ftr()->btnOk() : nullptr;
        if (!ok)
            return;
        home->services().selection().pgeNum = uint32_t(PgeHelper::chpVerPge(data, chp, verse));
        ok->press();
    });
}

void BtnVer::act() {
    chooseVerse(Screen::of(this), m_wait);
}

} // namespace hme
