/*
 * Raises the shared page number by one, up to the selected chapter's page total.
 */
#include "app/hme/BtnR.h"

#include "ast/PgeHelper.h"
#include "ast/Sel.h"

namespace hme {

BtnR::BtnR()
    : Arw(QStringLiteral("btnR"), QStringLiteral("hme_arw_r.svg")) {}

bool BtnR::canStep() const {
    return int(Sel::pgeNum) < PgeHelper::chpTtlPge(int(Sel::chpNum));
}

void BtnR::step() {
    ++Sel::pgeNum;
}

} // namespace hme
