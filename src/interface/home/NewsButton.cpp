/*
 * Offers news and opens its panel, in the order reveal, press, open. reveal() activates the button
 * and animates it in; a press runs a short squeeze whose end calls open(), which marks the news
 * seen, takes the tag away and opens the panel. m_active ties these together: activate() sets it,
 * deactivate() clears it, and open() does nothing while it is false.
 */
#include "interface/home/NewsButton.h"

#include "interface/home/HomeScreen.h"
#include "interface/home/NewsTag.h"
#include "interface/news/NewsPanel.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shell/Screen.h"
#include "platform/PressAction.h"
#include "platform/SvgArt.h"
#include "services/Colours.h"
#include "services/Services.h"

#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace Home {

namespace {
int ms(qreal seconds) {
    return qRound(seconds * 1000);
}

// The animation is made without a parent; the group it is added to takes ownership. Seconds become
// whole milliseconds, so 0.22 runs for 220 ms.
QPropertyAnimation* tween(QObject* target, const char* property, QVariant from, QVariant to,
                          qreal seconds) {
    auto* a = new QPropertyAnimation(target, property);
    a->setStartValue(from);
    a->setEndValue(to);
    a->setDuration(ms(seconds));
    return a;
}

// Null when the button does not stand on a home screen, so each caller tests the result.
NewsTag* cover(const QGraphicsItem* button) {
    auto* home = qobject_cast<HomeScreen*>(Screen::of(button));
    return home ? home->newsCover() : nullptr;
}
} // namespace

NewsButton::NewsButton()
    : Node(QStringLiteral("btnNws")) {
    setSize({100, 100});
    // Scaling works about the middle of the 100 by 100 box instead of its corner.
    setTransformOriginPoint(50, 50);
    add(new SvgArt(QStringLiteral("hme_ic_nws.svg"), {54, 54}), QStringLiteral("icon"), {23, 23});
    m_star =
        add(new SvgArt(QStringLiteral("hme_star.svg"), {28, 28}), QStringLiteral("star"), {64, 10});
    setTintColor(Colours::toColor(Colours::GS_Zersh_M));
    m_press = new PressAction(
        this, [this] { onPress(); }, PressAction::OnPress);
    setVisible(false);
}

void NewsButton::init() {
    setHandCursor(true);
}

void NewsButton::reveal() {
    if (isVisible())
        return;
    activate();
    // Scale and opacity drop to 0 before the button is shown; otherwise it would stand at full
    // size during the opening pause.
    setScale(0);
    setOpacity(0);
    setVisible(true);
    delete m_appear;
    m_appear = new QSequentialAnimationGroup(this);
    m_appear->addPause(ms(EntryAnimations::TIME));
    auto* grow = new QParallelAnimationGroup();
    grow->addAnimation(tween(this, "scale", 0.0, 1.0, 0.22));
    grow->addAnimation(tween(this, "opacity", 0.0, 1.0, 0.22));
    m_appear->addAnimation(grow);
    m_appear->addAnimation(tween(this, "tint", 0.0, 1.0, 0.22));
    m_appear->addAnimation(tween(this, "tint", 1.0, 0.0, 0.44));
    m_appear->start();
}

void NewsButton::activate() {
    if (m_active)
        return;
    m_active = true;
    EntryAnimations::rotate(this);
    if (NewsTag* c = cover(this))
        c->appear(EntryAnimations::TIME * 3);
    m_press->activate();
}

void NewsButton::deactivate() {
    // Also called while the button was never offered: only the wobble's reset is harmless.
    m_active = false;
    // A group stopped by hand does not emit finished, so a squeeze cut short here does not open
    // the panel.
    if (m_squeeze)
        m_squeeze->stop();
    EntryAnimations::rotate(this, false);
    if (NewsTag* c = cover(this))
        c->disappear();
    m_press->deactivate();
}

void NewsButton::onPress() {
    if (m_squeeze && m_squeeze->state() == QAbstractAnimation::Running)
        return;
    // Built on the first press and reused, so finished is connected to open() only once.
    if (!m_squeeze) {
        m_squeeze = new QSequentialAnimationGroup(this);
        m_squeeze->addAnimation(tween(this, "scale", 1.0, 0.8, EntryAnimations::TIME / 4));
        m_squeeze->addAnimation(tween(this, "scale", 0.8, 1.0, EntryAnimations::TIME / 4));
        connect(m_squeeze, &QAbstractAnimation::finished, this, &NewsButton::open);
    }
    m_squeeze->start();
}

void NewsButton::open() {
    if (!m_active)
        return;
    Screen* screen = Screen::of(this);
    if (screen)
        screen->services().news().markSeen();
    if (NewsTag* c = cover(this))
        c->disappear();
    if (!screen)
        return;
    auto* panel = new NewsPanel(screen, screen->services().news());
    connect(panel, &Panel::left, m_star, [star = m_star] { star->setVisible(false); });
    panel->open();
}

} // namespace Home
