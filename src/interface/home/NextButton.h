#pragma once

#include "interface/home/Arrow.h"

namespace Home {

// Next chapter page.
class NextButton : public Arrow {
    Q_OBJECT
public:
    NextButton();

protected:
    bool canStep() const override;
    void step() override;
};

} // namespace Home
