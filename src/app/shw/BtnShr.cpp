#include "app/shw/BtnShr.h"

#include "app/_toast/Toast.h"
#include "app/shw/Shw.h"
#include "app/shw/TextMc.h"
#include "ast/Dta.h"
#include "ast/PgeHelper.h"
#include "ast/Sel.h"
#include "ast/Services.h"
#include "ast/Stn.h"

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
    const int chapter = static_cast<int>(Sel::chpNum);
    const int page = static_cast<int>(Sel::pgeNum);
    QString text = QString::number(chapter) + QStringLiteral(" (") +
                   QString::number(PgeHelper::pgeVerAz(chapter, page)) + QLatin1Char('-') +
                   QString::number(PgeHelper::pgeVerTa(chapter, page)) + QLatin1Char(')') +
                   QStringLiteral("\r\n\n");
    if (screen)
        text += screen->child<TextMc>(QStringLiteral("textMc"))->text();
    return text;
}

void BtnShr::act() {
    copy();
}

void BtnShr::copy() {
    Shw* screen = Shw::current();
    if (!screen)
        return;
    screen->services().clipboard().copy(shareText());
    (new Toast())->show(screen, Dta::shw.text(QStringLiteral("toast/copy/") + Stn::lng));
}

} // namespace shw
