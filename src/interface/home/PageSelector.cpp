#include "interface/home/PageSelector.h"

#include "interface/home/LabelButton.h"
#include "interface/home/NextButton.h"
#include "interface/home/PreviousButton.h"

namespace Home {

PageSelector::PageSelector()
    : Node(QStringLiteral("selPge")) {
    setSize({560, 80});
    m_btnL = add(new PreviousButton(), QStringLiteral("btnL"), {10, 5});
    m_btnR = add(new NextButton(), QStringLiteral("btnR"), {480, 5});
    m_txtMc = add(new LabelButton(), QStringLiteral("txtMc"), {85, 2});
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
}

} // namespace Home
