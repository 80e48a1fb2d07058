#pragma once

#include "app/hme/Btn.h"

class DataSet;
class KbdWait;
class Services;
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
    static QString verseTitle(Services& services);

protected:
    void act() override;

private:
    KbdWait* m_wait = nullptr;
};

} // namespace hme
