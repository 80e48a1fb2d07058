#pragma once

#include "app/hme/Btn.h"

namespace hme {

// Opens the about panel.
class BtnAbt : public Btn {
    Q_OBJECT
public:
    BtnAbt();

protected:
    void act() override;
};

} // namespace hme
