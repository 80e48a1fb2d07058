/*
 * Writes the selected chapter page into the selector's label and hands a tap to
 * BtnVer::chooseVerse(), together with the screen and this label's own KbdWait.
 */
#include "app/hme/TxtMc.h"

#include "app/_numKbd/KbdWait.h"
#include "app/hme/BtnVer.h"
#include "app/PartServices.h"
#include "app/Screen.h"
#include "app/SelectorLabel.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"
#include "platform/TextField.h"

namespace hme {

TxtMc::TxtMc()
    : Btn(QStringLiteral("txtMc"), {390, 76})
    , m_wait(new KbdWait(this)) {
    m_field = add(new TextField({390, 76}), QStringLiteral("label"));
    m_field->setMultiline(false);
}

// Reads the selection and the language afresh, so it has to run again after either changes.
void TxtMc::update() {
    SelectorLabel::show(m_field, servicesOf(this).data(), int(selectionOf(this).chpNum),
                        int(selectionOf(this).pgeNum), settingsOf(this).lng);
}

void TxtMc::act() {
    BtnVer::chooseVerse(Screen::of(this), m_wait);
}

} // namespace hme
