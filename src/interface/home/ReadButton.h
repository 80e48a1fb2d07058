#pragma once

#include "interface/home/Button.h"

namespace Home {

// Opens the reading screen on the selection.
class ReadButton : public Button {
    Q_OBJECT
public:
    ReadButton();
    // Opens the reading screen at once, with no pressed look and no delay.
    void press();

protected:
    void act() override { press(); }

private:
    bool m_gone = false;
};

} // namespace Home
