#pragma once

#include "app/hme/Arw.h"

namespace hme {

// Next chapter page.
class BtnR : public Arw {
    Q_OBJECT
public:
    BtnR();

protected:
    bool canStep() const override;
    void step() override;
};

} // namespace hme
