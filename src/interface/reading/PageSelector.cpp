#include "interface/reading/PageSelector.h"

#include "interface/reading/LabelButton.h"
#include "interface/reading/NextButton.h"
#include "interface/reading/PreviousButton.h"
#include "interface/reading/WaitCover.h"

namespace Reading {

PageSelector::PageSelector()
    : Node(QStringLiteral("selPge")) {
    setSize({600, 110});
    m_btnL = add(new PreviousButton(), QStringLiteral("btnL"), {46, 27});
    m_txtMc = add(new LabelButton(), QStringLiteral("txtMc"), {132, 23});
    m_btnR = add(new NextButton(), QStringLiteral("btnR"), {496, 27});
}

void PageSelector::init() {
    m_btnR->init();
    m_btnL->init();
    m_txtMc->init();
}

void PageSelector::update() {
    m_btnR->update();
    m_btnL->update();
    m_txtMc->update();
}

void PageSelector::activate() {
    m_btnR->activate();
    m_btnL->activate();
    m_txtMc->activate();
}

void PageSelector::deactivate() {
    m_btnR->deactivate();
    m_btnL->deactivate();
    m_txtMc->deactivate();
    // A step button switched off under the finger never steps: its wait cover goes with it.
    if (auto* bdy = qobject_cast<Node*>(parentObject()))
        if (auto* wait = bdy->findChild<WaitCover>(QStringLiteral("wait")))
            wait->hide();
}

void PageSelector::reveal() {
    setVisible(true);
    activate();
}

void PageSelector::conceal() {
    setVisible(false);
    deactivate();
}

} // namespace Reading
