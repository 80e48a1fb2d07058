#pragma once

#include "interface/home/Button.h"

namespace Home {

// Opens the settings panel; the home screen changes nothing when it closes.
class SettingsButton : public Button {
    Q_OBJECT
public:
    SettingsButton();

protected:
    void act() override;
};

} // namespace Home
