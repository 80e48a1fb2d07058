#pragma once

#include "app/shw/BtnStp.h"

namespace shw {

// Steps to the next chapter page.
class BtnR : public BtnStp {
    Q_OBJECT
public:
    BtnR();
};

} // namespace shw
