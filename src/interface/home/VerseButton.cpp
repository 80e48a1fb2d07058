/*
 * Asks on a keypad for a verse of the selected chapter, turns the number into the chapter page
 * that holds it, and leaves for the reading screen through the footer's read button. chooseVerse
 * takes the wait from its caller, so each opener can keep its own.
 */
#include "interface/home/VerseButton.h"

#include "interface/home/Footer.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/ReadButton.h"
#include "interface/keypad/Keypad.h"
#include "interface/keypad/KeypadWait.h"
#include "interface/shared/PartServices.h"
#include "interface/shared/SelectorLabel.h"
#include "interface/shell/Screen.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <QPointer>

namespace Home {

VerseButton::VerseButton()
    : Button(QStringLiteral("btnVer"), {104, 134})
    , m_wait(new KeypadWait(this)) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_ver.svg"), {25, 25, 54, 54});
    addCaptions(QStringLiteral("آیه"), QStringLiteral("Verse"), {-8, 100, 120, 30});
}

QString VerseButton::verseTitle(Services& services) {
    return SelectorLabel::verseTitle(services.data(), int(services.selection().chapter),
                                     services.settings().language);
}

void VerseButton::chooseVerse(Screen* screen, KeypadWait* wait) {
    if (!screen)
        return;
    const int chp = int(screen->services().selection().chapter);
    const DataSet& data = screen->services().data();
    auto* kbd = new Keypad(screen, verseTitle(screen->services()), 0, 1, Quran::verseCount(chp));
    // The chapter is captured by value, so the range offered and the page looked up belong to the
    // same chapter. If the screen is gone or is no HomeScreen, the number is dropped and the
    // selection stays unchanged.
    wait->open(kbd, [chp, &data, home = QPointer<Screen>(screen)](int verse) {
        auto* screen = qobject_cast<HomeScreen*>(home.data());
        ReadButton* ok = screen ? screen->footer()->okButton() : nullptr;
        if (!ok)
            return;
        // The page has to be set before press, which leaves for the reading screen at once.
        home->services().selection().page =
            uint32_t(QuranPages::verseChapterPage(data, chp, verse));
        ok->press();
    });
}

void VerseButton::act() {
    chooseVerse(Screen::of(this), m_wait);
}

} // namespace Home
