#include "interface/home/ReadButton.h"

#include "interface/shell/Screen.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"

namespace Home {

ReadButton::ReadButton()
    : Button(QStringLiteral("btnOk"), {124, 134}) {
    setVisible(false);
    addIcon(QStringLiteral("hme_ic_ok.svg"), {31, 27, 62, 62});
    addCaptions(QStringLiteral("بخوان"), QStringLiteral("Read"), {0, 106, 124, 30}, 24, 20);
}

void ReadButton::press() {
    // The keypad results and a release may both come due; the screen is left once.
    Screen* screen = Screen::of(this);
    if (m_gone || !screen || !screen->app())
        return;
    m_gone = true;
    screen->app()->go(ScreenKeys::READING);
}

} // namespace Home
