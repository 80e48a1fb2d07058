#pragma once

#include "interface/reading/StepButton.h"

namespace Reading {

// Steps to the next chapter page.
class NextButton : public StepButton {
    Q_OBJECT
public:
    NextButton();
};

} // namespace Reading
