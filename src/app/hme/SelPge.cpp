/*
 * Joins two arrows and a label into one selector and passes each lifecycle call on to all three.
 * It stores no selection of its own: SelChp writes the new chapter and page to Sel first, then
 * finds this node by its name and calls update().
 */
#include "app/hme/SelPge.h"

#include "app/hme/BtnL.h"
#include "app/hme/BtnR.h"
#include "app/hme/TxtMc.h"

namespace hme {

SelPge::SelPge()
    : Node(QStringLiteral("selPge")) {
    setSize({560, 80});
    m_btnL = add(new BtnL(), QStringLiteral("btnL"), {10, 5});
    m_btnR = add(new BtnR(), QStringLiteral("btnR"), {480, 5});
    m_txtMc = add(new TxtMc(), QStringLiteral("txtMc"), {85, 2});
}

void SelPge::init() {
    m_btnR->init();
    m_btnL->init();
    m_txtMc->init();
}

void SelPge::update() {
    m_btnR->update();
    m_btnL->update();
    m_txtMc->update();
}

void SelPge::activate() {
    m_btnR->activate();
    m_btnL->activate();
    m_txtMc->activate();
}

void SelPge::deactivate() {
    m_btnR->deactivate();
    m_btnL->deactivate();
    m_txtMc->deactivate();
}

} // namespace hme
