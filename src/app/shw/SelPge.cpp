/*
 * Arranges the two step buttons and the label between them in one strip and passes each life cycle
 * call to all three. Visibility and presses change together here: show() also activates and hide()
 * also deactivates.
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
    // The 58 wide buttons end 46 short of either side: 496 + 58 leaves 46 of 600.
    add(new BtnL(), QStringLiteral("btnL"), {46, 27});
    add(new TxtMc(), QStringLiteral("txtMc"), {132, 23});
    add(new BtnR(), QStringLiteral("btnR"), {496, 27});
}

void SelPge::init() {
    child<BtnR>(QStringLiteral("btnR"))->init();
    child<BtnL>(QStringLiteral("btnL"))->init();
    child<TxtMc>(QStringLiteral("txtMc"))->init();
}

void SelPge::update() {
    child<BtnR>(QStringLiteral("btnR"))->update();
    child<BtnL>(QStringLiteral("btnL"))->update();
    child<TxtMc>(QStringLiteral("txtMc"))->update();
}

void SelPge::activate() {
    // Switches presses on only; a step button without a target page stays invisible.
    child<BtnR>(QStringLiteral("btnR"))->activate();
    child<BtnL>(QStringLiteral("btnL"))->activate();
    child<TxtMc>(QStringLiteral("txtMc"))->activate();
}

void SelPge::deactivate() {
    child<BtnR>(QStringLiteral("btnR"))->deactivate();
    child<BtnL>(QStringLiteral("btnL"))->deactivate();
    child<TxtMc>(QStringLiteral("txtMc"))->deactivate();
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
    // This also takes down a wait cover left by a press in progress.
    deactivate();
}

} // namespace shw
