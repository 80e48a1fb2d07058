#pragma once

#include "app/shw/BtnStp.h"

namespace shw {

// Steps to the previous chapter page.
class BtnL : public BtnStp {
    Q_OBJECT
public:
    BtnL();
};

} // namespace shw
