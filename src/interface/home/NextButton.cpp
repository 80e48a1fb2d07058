/*
 * Steps the selection one page forward within its chapter.
 */
#include "interface/home/NextButton.h"

#include "interface/shared/PartServices.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"

namespace Home {

NextButton::NextButton()
    : Arrow(QStringLiteral("btnR"), QStringLiteral("hme_arw_r.svg")) {}

bool NextButton::canStep() const {
    return int(selectionOf(this).page) <
           QuranPages::chapterPages(servicesOf(this).data(), int(selectionOf(this).chapter));
}

// Has no bound of its own, so canStep() must have agreed first: page 3 of 3 has to stay.
void NextButton::step() {
    ++selectionOf(this).page;
}

} // namespace Home
