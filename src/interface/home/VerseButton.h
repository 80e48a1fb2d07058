#pragma once

#include "interface/home/Button.h"

class DataSet;
class KeypadWait;
class Services;
class Screen;

namespace Home {

// Chooses a verse of the selected chapter on the keypad, then opens the reading screen on the
// chapter page that holds it.
class VerseButton : public Button {
    Q_OBJECT
public:
    VerseButton();
    // The verse keypad, shared with the selector's label.
    static void chooseVerse(Screen* screen, KeypadWait* wait);
    static QString verseTitle(Services& services);

protected:
    void act() override;

private:
    KeypadWait* m_wait = nullptr;
};

} // namespace Home
