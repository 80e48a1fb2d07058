/*
 * Shows a selector arrow only while its subclass has room to step, and asks the home screen's
 * selector to update after a press. m_on keeps whether the arrow should respond, apart from its
 * visibility, so an arrow can be activated while hidden.
 */
#include "app/hme/Arw.h"

#include "app/hme/Bdy.h"
#include "app/hme/Hme.h"
#include "app/hme/SelPge.h"
#include "app/Screen.h"
#include "platform/SvgArt.h"

namespace hme {

Arw::Arw(const QString& name, const QString& art)
    : Btn(name, {70, 70}) {
    add(new SvgArt(art, {70, 70}), QStringLiteral("art"));
    setVisible(false);
}

void Arw::init() {
    setHandCursor(true);
    update();
}

void Arw::update() {
    if (canStep())
        show();
    else
        hide();
}

void Arw::activate() {
    m_on = true;
    if (isVisible())
        Btn::activate();
}

void Arw::deactivate() {
    m_on = false;
    Btn::deactivate();
}

void Arw::show() {
    if (isVisible())
        return;
    setVisible(true);
    if (m_on)
        Btn::activate();
}

void Arw::hide() {
    if (!isVisible())
        return;
    // m_on stays as it was, so show() can activate the arrow again.
    Btn::deactivate();
    setVisible(false);
}

void Arw::act() {
    // Two quick releases near the end: the second finds no room and is not taken.
    if (canStep())
        step();
    if (auto* home = qobject_cast<Hme*>(Screen::of(this)))
        home->bdy()->selector()->update();
}

} // namespace hme
