/*
 * Gives StepButton its name, its art and a step of -1.
 */
#include "interface/reading/PreviousButton.h"

namespace Reading {

PreviousButton::PreviousButton()
    : StepButton(QStringLiteral("btnL"), QStringLiteral("shw_btn_prev.svg"), -1) {}

} // namespace Reading
