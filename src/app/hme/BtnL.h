#pragma once

#include "app/hme/Arw.h"

namespace hme {

// Previous chapter page.
class BtnL : public Arw {
    Q_OBJECT
public:
    BtnL();

protected:
    bool canStep() const override;
    void step() override;
};

} // namespace hme
