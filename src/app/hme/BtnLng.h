#pragma once

#include "app/hme/Btn.h"

namespace hme {

// Switches the interface language, and the reading text's language with it, between Persian
// and English.
class BtnLng : public Btn {
    Q_OBJECT
public:
    BtnLng();

protected:
    void act() override;
};

} // namespace hme
