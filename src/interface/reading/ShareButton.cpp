/*
 * Builds a text from the page on screen and puts it on the clipboard when the button acts. The
 * path runs from act() through copy() to shareText(), and ends in a toast worded for the interface
 * language. The reading screen is looked up anew at each call; without one, shareText() is empty
 * and copy() leaves the clipboard alone.
 */
#include "interface/reading/ShareButton.h"

#include "interface/reading/PageTextBlock.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shared/PartServices.h"
#include "interface/shared/Toast.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace Reading {

ShareButton::ShareButton()
    : FooterButton(QStringLiteral("btnShr")) {
    addArtState(QStringLiteral("shr"), QStringLiteral("shw_btn_share.svg"));
}

void ShareButton::init() {
    setHandCursor(true);
}

QString ShareButton::shareText() const {
    ReadingScreen* screen = ReadingScreen::current(this);
    if (!screen)
        return QString();
    const DataSet& data = screen->services().data();
    const Selection& selection = screen->services().selection();
    const int chapter = static_cast<int>(selection.chapter);
    const int page = static_cast<int>(selection.page);
    // Chapter 2 with verses 6 to 16 on its page starts as "2 (6-16)". The page number counts
    // within the chapter, so both lookups need the chapter too.
    return QString::number(chapter) + QStringLiteral(" (") +
           QString::number(QuranPages::pageFirstVerse(data, chapter, page)) + QLatin1Char('-') +
           QString::number(QuranPages::pageLastVerse(data, chapter, page)) + QLatin1Char(')') +
           QStringLiteral("\r\n\n") +
           screen->child<PageTextBlock>(QStringLiteral("textMc"))->text();
}

void ShareButton::act() {
    copy();
}

void ShareButton::copy() {
    ReadingScreen* screen = ReadingScreen::current(this);
    if (!screen)
        return;
    screen->services().clipboard().copy(shareText());
    (new Toast())
        ->show(screen, screen->services().data().shw.text(QStringLiteral("toast/copy/") +
                                                          screen->services().settings().language));
}

} // namespace Reading
