#include "app/shw/BtnShr.h"

#include "app/_toast/Toast.h"
#include "app/PartServices.h"
#include "app/shw/Shw.h"
#include "app/shw/TextMc.h"
#include "ast/Clp.h"
#include "ast/Dta.h"
#include "ast/PgeHelper.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"
#include "ast/Shr.h"

namespace shw {

BtnShr::BtnShr()
    : FtrBtn(QStringLiteral("btnShr")) {
    addArtState(QStringLiteral("shr"), QStringLiteral("shw_btn_share.svg"));
}

void BtnShr::init() {
    setHandCursor(true);
}

QString BtnShr::shareText() {
    Shw* screen = Shw::current();
    if (!screen)
        return QString();
    const Selection& selection = screen->services().selection();
    const int chapter = static_cast<int>(selection.chpNum);
    const int page = static_cast<int>(selection.pgeNum);
    QString text = QString::number(chapter) + QStringLiteral(" (") +
                   QString::number(PgeHelper::pgeVerAz(chapter, page)) + QLatin1Char('-') +
                   QString::number(PgeHelper::pgeVerTa(chapter, page)) + QLatin1Char(')') +
                   QStringLiteral("\r\n\n");
    text += screen->child<TextMc>(QStringLiteral("textMc"))->text();
    return text;
}

void BtnShr::act() {
    Shw* screen = Shw::current();
    if (!screen)
        return;
    if (Shr::isSupported) {
        Shr::shareTxt(shareText());
        return;
    }
    copy();
}

void BtnShr::copy() {
    Shw* screen = Shw::current();
    if (!screen)
        return;
    Clp::copy(shareText());
    (new Toast())
        ->show(screen,
               Dta::shw.text(QStringLiteral("toast/copy/") + screen->services().settings().lng));
}

} // namespace shw
