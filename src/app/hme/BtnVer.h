#pragma once

#include "app/hme/Btn.h"

class KbdWait;
class Screen;

namespace hme {

// Chooses a verse of the selected chapter on the keypad, then opens the reading screen on the
// chapter page that holds it.
class BtnVer : public Btn {
    Q_OBJECT
public:
    BtnVer();
    // The verse keypad, shared with the selector's label.
    static void chooseVerse(Screen* screen, KbdWait* wait);
    static QString verseTitle();

protected:
    void act() override;

private:
    KbdWait* m_wait = nullptr;
};

} // namespace hme
