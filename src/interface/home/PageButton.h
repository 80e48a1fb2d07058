#pragma once

#include "interface/home/Button.h"

class DataSet;
class KeypadWait;
class Settings;

namespace Home {

// Chooses a Quran page (1 to 604) on the keypad, then opens the reading screen on the chapter
// page that holds the page's first verse.
class PageButton : public Button {
    Q_OBJECT
public:
    PageButton();
    static QString pageTitle(const DataSet& data, const Settings& settings);

protected:
    void act() override;

private:
    KeypadWait* m_wait = nullptr;
};

} // namespace Home
