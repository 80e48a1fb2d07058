/*
 * Asks for a Quran page on a keypad and turns it into a chapter and a chapter page before pressing
 * OK. The answer comes later through m_wait, which skips the callback for an empty entry, so act()
 * returns while the keypad is still open.
 */
#include "app/hme/BtnPge.h"

#include "app/_numKbd/KbdWait.h"
#include "app/_numKbd/NumKbd.h"
#include "app/hme/BtnOk.h"
#include "app/hme/Ftr.h"
#include "app/hme/Hme.h"
#include "app/PartServices.h"
#include "app/Screen.h"
#include "ast/PgeHelper.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"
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

QString BtnPge::pageTitle(const DataSet& data, const Settings& settings) {
    return data.words.text(QStringLiteral("entekhab_safhe/") + settings.lng) +
           QStringLiteral(" (1 ") + data.words.text(QStringLiteral("taa/") + settings.lng) +
           QStringLiteral(" 604)");
}

void BtnPge::act() {
    Screen* screen = Screen::of(this);
    if (!screen)
        return;
    const DataSet& data = screen->services().data();
    auto* kbd = new NumKbd(screen, pageTitle(data, settingsOf(this)), 0, 1, QURAN_PAGES);
    // The screen may be gone by the time a number arrives; the QPointer then reads null and the
    // callback stops at the missing OK button.
    m_wait->open(kbd, [&data, home = QPointer<Screen>(screen)](int page) {
        auto* screen = qobject_cast<Hme*>(home.data());
        BtnOk* ok = screen ? screen->ftr()->btnOk() : nullptr;
        if (!ok)
            return;
        const int chp = PgeHelper::qrnPgeChp(data, page);
        // Checked before the selection is written, so a failed lookup leaves it as it was.
        if (chp < 1 || chp > 114) {
            MLOG << "Error: Quran page " << page << " starts in no chapter";
            return;
        }
        Selection& selection = home->services().selection();
        selection.chpNum = uint32_t(chp);
        selection.pgeNum =
            uint32_t(PgeHelper::chpVerPge(data, chp, PgeHelper::qrnPgeVerAz(data, page)));
        // OK opens the selection, so both numbers must be set first.
        ok->press();
    });
}

} // namespace hme
