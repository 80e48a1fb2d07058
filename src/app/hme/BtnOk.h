#pragma once

#include "app/hme/Btn.h"

namespace hme {

// Opens the reading screen on the selection.
class BtnOk : public Btn {
    Q_OBJECT
public:
    BtnOk();
    // Opens the reading screen at once, with no pressed look and no delay.
    void press();

protected:
    void act() override { press(); }

private:
    bool m_gone = false;
};

} // namespace hme
