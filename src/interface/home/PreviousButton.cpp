/*
 * Steps the selection back one chapter page; canStep reports the limit at page 1, which step
 * itself does not check.
 */
#include "interface/home/PreviousButton.h"

#include "interface/shared/PartServices.h"
#include "services/Selection.h"

namespace Home {

PreviousButton::PreviousButton()
    : Arrow(QStringLiteral("btnL"), QStringLiteral("hme_arw_l.svg")) {}

bool PreviousButton::canStep() const {
    return selectionOf(this).page > 1;
}

void PreviousButton::step() {
    --selectionOf(this).page;
}

} // namespace Home
