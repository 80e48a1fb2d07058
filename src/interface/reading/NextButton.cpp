/*
 * Supplies StepButton with a step of 1, towards the following page.
 */
#include "interface/reading/NextButton.h"

namespace Reading {

NextButton::NextButton()
    : StepButton(QStringLiteral("btnR"), QStringLiteral("shw_btn_next.svg"), 1) {}

} // namespace Reading
