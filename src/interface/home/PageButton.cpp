/*
 * Asks for a Quran page on a keypad and turns the answer into a chapter and a page within that
 * chapter. Both go into the shared selection, and then the footer's OK button is pressed in code,
 * as if the user had chosen that place in the list.
 */
#include "interface/home/PageButton.h"

#include "interface/home/Footer.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/ReadButton.h"
#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadWait.h"
#include "interface/shared/PartServices.h"
#include "interface/shell/Screen.h"
#include "platform/Log.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QPointer>

namespace Home {

namespace {
constexpr int QURAN_PAGES = 604;
}

PageButton::PageButton()
    : Button(QStringLiteral("btnPge"), {104, 134})
    , m_wait(new KeypadWait(this)) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_pge.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("صفحه"), QStringLiteral("Page"), {-8, 100, 120, 30});
}

// The 604 in this text is a literal and has to agree with QURAN_PAGES.
QString PageButton::pageTitle(const DataSet& data, const Settings& settings) {
    return data.words.text(QStringLiteral("entekhab_safhe/") + settings.language) +
           QStringLiteral(" (1 ") + data.words.text(QStringLiteral("taa/") + settings.language) +
           QStringLiteral(" 604)");
}

void PageButton::act() {
    Screen* screen = Screen::of(this);
    if (!screen)
        return;
    const DataSet& data = screen->services().data();
    auto* kbd = new Keypad(screen, pageTitle(data, settingsOf(this)), 0, 1, QURAN_PAGES);
    // The answer comes later, when the screen may be gone; the QPointer is then null, the cast
    // gives null, and nothing is changed.
    m_wait->open(kbd, [&data, home = QPointer<Screen>(screen)](int page) {
        auto* screen = qobject_cast<HomeScreen*>(home.data());
        ReadButton* ok = screen ? screen->footer()->okButton() : nullptr;
        if (!ok)
            return;
        const int chp = QuranPages::quranPageChapter(data, page);
        if (chp < 1 || chp > 114) {
            MLOG << "Error: Quran page " << page << " starts in no chapter";
            return;
        }
        Selection& selection = home->services().selection();
        selection.chapter = uint32_t(chp);
        // The chapter page is looked up from the first verse of the chosen Quran page.
        selection.page = uint32_t(
            QuranPages::verseChapterPage(data, chp, QuranPages::quranPageFirstVerse(data, page)));
        // Pressed last, when chapter and page both name the new place.
        ok->press();
    });
}

} // namespace Home
