#pragma once

#include "app/shw/FtrBtn.h"

namespace shw {

// Back to a new home screen; ends playback and downloads first.
class BtnBck : public FtrBtn {
    Q_OBJECT
public:
    BtnBck();
    void init() override;

protected:
    void act() override;
};

} // namespace shw
