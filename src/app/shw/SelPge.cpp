/*
 * Lays out a left button, a label and a right button in one row and passes each lifecycle call on
 * to all three. Showing the row also switches it on, and hiding it also switches it off.
 */
#include "app/shw/SelPge.h"

#include "app/shw/BtnL.h"
#include "app/shw/BtnR.h"
#include "app/shw/TxtMc.h"
#include "app/shw/Wait.h"

namespace shw {

SelPge::SelPge()
    : Node(QStringLiteral("selPge")) {
    setSize({600, 110});
    m_btnL = add(new BtnL(), QStringLiteral("btnL"), {46, 27});
    m_txtMc = add(new TxtMc(), QStringLiteral("txtMc"), {132, 23});
    m_btnR = add(new BtnR(), QStringLiteral("btnR"), {496, 27});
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

// The cover is looked up by object name through the parent, so a row without a Node parent, or
// beside no cover, skips that step.
void SelPge::deactivate() {
    m_btnR->deactivate();
    m_btnL->deactivate();
    m_txtMc->deactivate();
    // A step button switched off under the finger never steps: its wait cover goes with it.
    if (auto* bdy = qobject_cast<Node*>(parentObject()))
        if (auto* wait = bdy->findChild<Wait>(QStringLiteral("wait")))
            wait->hide();
}

void SelPge::show() {
    setVisible(true);
    activate();
}

void SelPge::hide() {
    setVisible(false);
    deactivate();
}

} // namespace shw
