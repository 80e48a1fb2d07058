/*
 * Lowers the shared page number by one, with page 1 as the floor.
 */
#include "app/hme/BtnL.h"

#include "ast/Sel.h"

namespace hme {

BtnL::BtnL()
    : Arw(QStringLiteral("btnL"), QStringLiteral("hme_arw_l.svg")) {}

bool BtnL::canStep() const {
    return Sel::pgeNum > 1;
}

void BtnL::step() {
    --Sel::pgeNum;
}

} // namespace hme
