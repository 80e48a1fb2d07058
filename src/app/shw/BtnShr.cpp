/*
 * Puts the page on show on the clipboard as plain text and confirms it with a toast. A press goes
 * through act() to copy(), which takes its text from shareText(); the verses come from the text
 * board, so they are in the language being read, while the toast follows the interface language.
 */
#include "app/shw/BtnShr.h"

#include "app/_toast/Toast.h"
#include "app/PartServices.h"
#include "app/shw/Shw.h"
#include "app/shw/TextMc.h"
#include "ast/PgeHelper.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"

namespace shw {

BtnShr::BtnShr()
    : FtrBtn(QStringLiteral("btnShr")) {
    addArtState(QStringLiteral("shr"), QStringLiteral("shw_btn_share.svg"));
}

void BtnShr::init() {
    setHandCursor(true);
}

// Chapter 2 with a page of verses 6 to 16 starts with "2 (6-16)". Without a current screen the
// result is an empty string.
QString BtnShr::shareText() const {
    Shw* screen = Shw::current(this);
    if (!screen)
        return QString();
    const DataSet& data = screen->services().data();
    const Selection& selection = screen->services().selection();
    const int chapter = static_cast<int>(selection.chpNum);
    const int page = static_cast<int>(selection.pgeNum);
    return QString::number(chapter) + QStringLiteral(" (") +
           QString::number(PgeHelper::pgeVerAz(data, chapter, page)) + QLatin1Char('-') +
           QString::number(PgeHelper::pgeVerTa(data, chapter, page)) + QLatin1Char(')') +
           QStringLiteral("\r\n\n") + screen->child<TextMc>(QStringLiteral("textMc"))->text();
}

void BtnShr::act() {
    copy();
}

void BtnShr::copy() {
    Shw* screen = Shw::current(this);
    // Tested before shareText() is called, so the clipboard is not overwritten with its empty
    // result.
    if (!screen)
        return;
    screen->services().clipboard().copy(shareText());
    (new Toast())
        ->show(screen, screen->services().data().shw.text(QStringLiteral("toast/copy/") +
                                                         screen->services().settings().lng));
}

} // namespace shw
