#pragma once

#include "app/hme/Btn.h"

class DataSet;
class KbdWait;
class Settings;

namespace hme {

// Chooses a Quran page (1 to 604) on the keypad, then opens the reading screen on the chapter
// page that holds the page's first verse.
class BtnPge : public Btn {
    Q_OBJECT
public:
    BtnPge();
    static QString pageTitle(const DataSet& data, const Settings& settings);

protected:
    void act() override;

private:
    KbdWait* m_wait = nullptr;
};

} // namespace hme
