#pragma once

#include "app/Screen.h"

namespace shw {

class Shw : public Screen {
    Q_OBJECT
public:
    Shw();
    void entered() override;
};

} // namespace shw
