/*
 * Fixes the shared step button to a step of -1.
 */
#include "app/shw/BtnL.h"

namespace shw {

BtnL::BtnL()
    : BtnStp(QStringLiteral("btnL"), QStringLiteral("shw_btn_prev.svg"), -1) {}

} // namespace shw
