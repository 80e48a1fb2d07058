/*
 * Shows the selected chapter and page as one line of text and leads to the verse keypad. update()
 * reads the selection and the language afresh on each call, so it has to run after either of them
 * changes.
 */
#include "interface/home/LabelButton.h"

#include "interface/home/VerseButton.h"
#include "interface/keypad/KeypadWait.h"
#include "interface/shared/PartServices.h"
#include "interface/shared/SelectorLabel.h"
#include "interface/shell/Screen.h"
#include "platform/TextField.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace Home {

LabelButton::LabelButton()
    : Button(QStringLiteral("txtMc"), {390, 76})
    , m_wait(new KeypadWait(this)) {
    // A little above the box's middle, leaving room under the words for the juz tag.
    m_field = add(new TextField({390, 76}), QStringLiteral("label"), {0, -4});
    m_field->setMultiline(false);
}

void LabelButton::update() {
    SelectorLabel::write(m_field, servicesOf(this).data(), int(selectionOf(this).chapter),
                         int(selectionOf(this).page), settingsOf(this).language);
}

// Shares chooseVerse() with the verse button but hands over its own m_wait.
void LabelButton::act() {
    VerseButton::chooseVerse(Screen::of(this), m_wait);
}

} // namespace Home
