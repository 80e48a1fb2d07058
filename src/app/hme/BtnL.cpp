/*
 * Moves the selection back one chapter page while it is above 1, so page 2 is the last that steps.
 */
#include "app/hme/BtnL.h"

#include "app/PartServices.h"
#include "ast/Selection.h"

namespace hme {

BtnL::BtnL()
    : Arw(QStringLiteral("btnL"), QStringLiteral("hme_arw_l.svg")) {}

bool BtnL::canStep() const {
    return selectionOf(this).pgeNum > 1;
}

void BtnL::step() {
    --selectionOf(this).pgeNum;
}

} // namespace hme
