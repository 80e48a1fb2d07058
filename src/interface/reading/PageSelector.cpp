/*
 * Groups the two step buttons and the label and passes calls on to them. show() and hide() pair
 * visibility with presses, so a hidden selector takes none, and the audio button uses them to make
 * way for the player.
 */
#include "interface/reading/PageSelector.h"

#include "interface/reading/LabelButton.h"
#include "interface/reading/NextButton.h"
#include "interface/reading/PreviousButton.h"
#include "interface/reading/WaitCover.h"

namespace Reading {

PageSelector::PageSelector()
    : Node(QStringLiteral("selPge")) {
    setSize({600, 110});
    m_previousButton = add(new PreviousButton(), QStringLiteral("btnL"), {46, 27});
    m_labelButton = add(new LabelButton(), QStringLiteral("txtMc"), {132, 23});
    m_nextButton = add(new NextButton(), QStringLiteral("btnR"), {496, 27});
}

void PageSelector::init() {
    m_nextButton->init();
    m_previousButton->init();
    m_labelButton->init();
}

void PageSelector::update() {
    m_nextButton->update();
    m_previousButton->update();
    m_labelButton->update();
}

void PageSelector::activate() {
    m_nextButton->activate();
    m_previousButton->activate();
    m_labelButton->activate();
}

// The wait cover is a sibling in the body, not a child, so it is looked up through the parent.
// hide() ends here too, so hiding the selector also removes the cover.
void PageSelector::deactivate() {
    m_nextButton->deactivate();
    m_previousButton->deactivate();
    m_labelButton->deactivate();
    // A step button switched off under the finger never steps: its wait cover goes with it.
    if (auto* body = qobject_cast<Node*>(parentObject()))
        if (auto* wait = body->findChild<WaitCover>(QStringLiteral("wait")))
            wait->hide();
}

void PageSelector::show() {
    setVisible(true);
    activate();
}

void PageSelector::hide() {
    setVisible(false);
    deactivate();
}

} // namespace Reading
