#pragma once

#include "interface/reading/StepButton.h"

namespace Reading {

// Steps to the previous chapter page.
class PreviousButton : public StepButton {
    Q_OBJECT
public:
    PreviousButton();
};

} // namespace Reading
