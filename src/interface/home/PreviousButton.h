#pragma once

#include "interface/home/Arrow.h"

namespace Home {

// Previous chapter page.
class PreviousButton : public Arrow {
    Q_OBJECT
public:
    PreviousButton();

protected:
    bool canStep() const override;
    void step() override;
};

} // namespace Home
