#pragma once

#include "interface/home/Button.h"

namespace Home {

// Opens the about panel.
class AboutButton : public Button {
    Q_OBJECT
public:
    AboutButton();

protected:
    void act() override;
};

} // namespace Home
