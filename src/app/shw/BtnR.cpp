/*
 * Binds the shared step button to a delta of +1.
 */
#include "app/shw/BtnR.h"

namespace shw {

BtnR::BtnR()
    : BtnStp(QStringLiteral("btnR"), QStringLiteral("shw_btn_next.svg"), 1) {}

} // namespace shw
