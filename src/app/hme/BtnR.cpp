/*
 * Moves the selection on one chapter page while it is below the chapter's page total, so the last
 * page and a one-page chapter offer no step.
 */
#include "app/hme/BtnR.h"

#include "app/PartServices.h"
#include "ast/PgeHelper.h"
#include "ast/Selection.h"
#include "ast/Services.h"

namespace hme {

BtnR::BtnR()
    : Arw(QStringLiteral("btnR"), QStringLiteral("hme_arw_r.svg")) {}

bool BtnR::canStep() const {
    return int(selectionOf(this).pgeNum) <
           PgeHelper::chpTtlPge(servicesOf(this).data(), int(selectionOf(this).chpNum));
}

void BtnR::step() {
    ++selectionOf(this).pgeNum;
}

} // namespace hme
