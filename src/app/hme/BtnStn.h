#pragma once

#include "app/hme/Btn.h"

namespace hme {

// Opens the settings panel; the home screen changes nothing when it closes.
class BtnStn : public Btn {
    Q_OBJECT
public:
    BtnStn();

protected:
    void act() override;
};

} // namespace hme
