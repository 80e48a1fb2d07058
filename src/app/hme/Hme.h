#pragma once

#include "app/Screen.h"

namespace hme {

class Hme : public Screen {
    Q_OBJECT
public:
    Hme();
    void entered() override;
};

} // namespace hme
