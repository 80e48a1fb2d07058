#pragma once

#include "interface/home/Button.h"

namespace Home {

// Switches the interface language, and the reading text's language with it, between Persian
// and English.
class LanguageButton : public Button {
    Q_OBJECT
public:
    LanguageButton();

protected:
    void act() override;
};

} // namespace Home
