/*
 * Ties an arrow's visibility to canStep(), and its press handling to being both visible and
 * switched on. m_on remembers activate() while the arrow is hidden, so that a later show() can
 * begin taking presses.
 */
#include "interface/home/Arrow.h"

#include "interface/home/Body.h"
#include "interface/home/HomeScreen.h"
#include "interface/home/PageSelector.h"
#include "interface/shell/Screen.h"
#include "platform/SvgArt.h"

namespace Home {

Arrow::Arrow(const QString& name, const QString& art)
    : Button(name, {70, 70}) {
    add(new SvgArt(art, {70, 70}), QStringLiteral("art"));
    setVisible(false);
}

void Arrow::init() {
    setHandCursor(true);
    update();
}

void Arrow::update() {
    if (canStep())
        show();
    else
        hide();
}

void Arrow::activate() {
    m_on = true;
    if (isVisible())
        Button::activate();
}

void Arrow::deactivate() {
    m_on = false;
    Button::deactivate();
}

void Arrow::show() {
    if (isVisible())
        return;
    setVisible(true);
    if (m_on)
        Button::activate();
}

void Arrow::hide() {
    if (!isVisible())
        return;
    // The base version leaves m_on set, so the next show() takes presses again.
    Button::deactivate();
    setVisible(false);
}

void Arrow::act() {
    // Two quick releases near the end: the second finds no room and is not taken.
    if (canStep())
        step();
    // The selector is refreshed even when no step was taken.
    if (auto* home = qobject_cast<HomeScreen*>(Screen::of(this)))
        home->body()->selector()->update();
}

} // namespace Home
