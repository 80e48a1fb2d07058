#include "app/hme/BtnR.h"

#include "app/Screen.h"
#include "ast/PgeHelper.h"
#include "ast/Sel.h"
#include "ast/Services.h"

namespace hme {

BtnR::BtnR()
    : Arw(QStringLiteral("btnR"), QStringLiteral("hme_arw_r.svg")) {}

bool BtnR::canStep() const {
    return int(Sel::pgeNum) <
           PgeHelper::chpTtlPge(Screen::of(this)->services().data(), int(Sel::chpNum));
}

void BtnR::step() {
    ++Sel::pgeNum;
}

} // namespace hme
