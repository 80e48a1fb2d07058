#include "interface/home/PageSelector.h"

#include "interface/home/LabelButton.h"
#include "interface/home/NextButton.h"
#include "interface/home/PreviousButton.h"

namespace Home {

PageSelector::PageSelector()
    : Node(QStringLiteral("selPge")) {
    setSize({560, 80});
    m_previousButton = add(new PreviousButton(), QStringLiteral("btnL"), {10, 5});
    m_nextButton = add(new NextButton(), QStringLiteral("btnR"), {480, 5});
    m_labelButton = add(new LabelButton(), QStringLiteral("txtMc"), {85, 2});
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

void PageSelector::deactivate() {
    m_nextButton->deactivate();
    m_previousButton->deactivate();
    m_labelButton->deactivate();
}

} // namespace Home
