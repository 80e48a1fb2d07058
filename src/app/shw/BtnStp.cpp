#include "app/shw/BtnStp.h"

#include "app/PartServices.h"
#include "app/shw/Bdy.h"
#include "app/shw/Shw.h"
#include "app/shw/Wait.h"
#include "ast/PgeHelper.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "platform/PressAction.h"
#include "platform/SvgArt.h"

namespace shw {

BtnStp::BtnStp(const QString& name, const QString& art, int delta)
    : Node(name)
    , m_delta(delta) {
    setSize({58, 58});
    add(new SvgArt(art, {58, 58}), QStringLiteral("art"));
    setVisible(false);
    m_press = new PressAction(this, [this] { step(); });
    connect(m_press, &PressAction::pressed, this, [this] {
        if (Shw* screen = Shw::current(this))
            screen->child<Wait>(QStringLiteral("wait"))->show();
    });
}

void BtnStp::init() {
    setHandCursor(true);
    update();
}

bool BtnStp::hasTarget() const {
    const int target = static_cast<int>(selectionOf(this).pgeNum) + m_delta;
    return target >= 1 && target <= PgeHelper::chpTtlPge(servicesOf(this).data(),
                                                         static_cast<int>(selectionOf(this).chpNum));
}

void BtnStp::update() {
    if (hasTarget())
        show();
    else
        hide();
}

// The button's own flag: the selector around it is hidden while the player is open, and the
// next button must still tell whether a next page exists.
bool BtnStp::isShown() const {
    return isVisibleTo(parentItem());
}

void BtnStp::show() {
    if (isShown())
        return;
    setVisible(true);
    activate();
}

void BtnStp::hide() {
    if (!isShown())
        return;
    deactivate();
    setVisible(false);
}

void BtnStp::activate() {
    m_press->activate();
}

void BtnStp::deactivate() {
    m_press->deactivate();
}

void BtnStp::step() {
    Shw* screen = Shw::current(this);
    if (!screen)
        return;
    // Two releases inside the delay both arrive here: the second finds the limit reached.
    if (hasTarget())
        selectionOf(this).pgeNum =
            static_cast<uint32_t>(static_cast<int>(selectionOf(this).pgeNum) + m_delta);
    screen->child<Bdy>(QStringLiteral("bdy"))->update();
    screen->child<Wait>(QStringLiteral("wait"))->hide();
}

} // namespace shw
