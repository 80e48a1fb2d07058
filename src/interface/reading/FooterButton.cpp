/*
 * Provides the press handling, the artwork states and the appearing and disappearing shared by the
 * footer's buttons. m_shown holds where a button is heading and changes when an animation starts,
 * not when it ends, so listeners to shownChanged can move along with it. Every change of
 * visibility first stops the running animation, so two never work on the same properties at once.
 */
#include "interface/reading/FooterButton.h"

#include "interface/shared/EntryAnimations.h"
#include "platform/FontRegistry.h"
#include "platform/PressAction.h"
#include "platform/SvgArt.h"
#include "services/Colours.h"

#include <QBrush>
#include <QGraphicsSimpleTextItem>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace Reading {

namespace {
QPropertyAnimation* tween(QObject* target, const char* property, qreal from, qreal to,
                          double seconds) {
    auto* a = new QPropertyAnimation(target, property);
    a->setStartValue(from);
    a->setEndValue(to);
    a->setDuration(static_cast<int>(seconds * 1000));
    return a;
}
} // namespace

FooterButton::FooterButton(const QString& name)
    : Node(name) {
    setSize({SIZE, SIZE});
    // Makes the button grow and shrink about its centre, (32, 32), instead of its top left corner.
    setTransformOriginPoint(SIZE / 2, SIZE / 2);
    setTintColor(Colours::toColor(Colours::GS_Zersh_M));
    // act() is pure virtual here; the call sits in a lambda so that it runs on a press, when the
    // derived button is complete.
    m_press = new PressAction(this, [this] { act(); });
}

void FooterButton::activate() {
    m_press->activate();
}

void FooterButton::deactivate() {
    m_press->deactivate();
}

bool FooterButton::isActive() const {
    return m_press->isActive();
}

// Sets scale, opacity and tint outright, because the animation just stopped may have left them at
// any value between.
void FooterButton::reveal() {
    stopAnimation();
    setShown(true);
    setScale(1);
    setOpacity(1);
    setTint(0);
    setVisible(true);
    activate();
}

void FooterButton::conceal() {
    stopAnimation();
    setShown(false);
    deactivate();
    setVisible(false);
}

void FooterButton::place(bool shown) {
    stopAnimation();
    setShown(shown);
    setVisible(shown);
}

// Signals real changes only, so repeated calls with the same value cause no tile work in the
// footer.
void FooterButton::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged(shown);
}

// The animations delete themselves when they stop; m_anim is a QPointer and is null by then, so
// deleting it here is harmless.
void FooterButton::stopAnimation() {
    if (m_anim)
        m_anim->stop();
    delete m_anim;
}

void FooterButton::showAnimated() {
    if (m_shown)
        return;
    stopAnimation();
    setShown(true);
    setVisible(true);
    activate();
    setScale(0);
    setOpacity(0);
    setTint(0);
    const double t = EntryAnimations::TIME;
    auto* grow = new QParallelAnimationGroup;
    grow->addAnimation(tween(this, "scale", 0, 1, t / 2));
    grow->addAnimation(tween(this, "opacity", 0, 1, t / 2));
    // The phases add up to twice TIME: half for growing, half for the tint to rise and a whole one
    // for it to fade.
    auto* all = new QSequentialAnimationGroup(this);
    all->addAnimation(grow);
    all->addAnimation(tween(this, "tint", 0, 1, t / 2));
    all->addAnimation(tween(this, "tint", 1, 0, t));
    m_anim = all;
    all->start(QAbstractAnimation::DeleteWhenStopped);
}

void FooterButton::hideAnimated() {
    if (!m_shown)
        return;
    stopAnimation();
    setShown(false);
    // On its way out it takes no presses: they belong to the button that takes its place.
    deactivate();
    setTint(0);
    const double t = EntryAnimations::TIME;
    auto* shrink = new QParallelAnimationGroup(this);
    shrink->addAnimation(tween(this, "scale", 1, 0, t));
    shrink->addAnimation(tween(this, "opacity", 1, 0, t));
    // Runs only when the shrink reaches its end; one stopped early by showAnimated() does not hide
    // the button again. Scale and opacity go back to 1 because place() shows a button without
    // setting them.
    connect(shrink, &QAbstractAnimation::finished, this, [this] {
        setVisible(false);
        setScale(1);
        setOpacity(1);
    });
    m_anim = shrink;
    shrink->start(QAbstractAnimation::DeleteWhenStopped);
}

void FooterButton::addArtState(const QString& state, const QString& art) {
    auto* layer = new SvgArt(art, {SIZE, SIZE});
    layer->setParentItem(this);
    addState(state, layer);
}

void FooterButton::addLabelState(const QString& state, const QString& text, const QString& family,
                                 qreal size) {
    auto* label = new QGraphicsSimpleTextItem(text, this);
    label->setFont(FontRegistry::font(family, size));
    label->setBrush(QColor(0xf0, 0xd8, 0x90));
    // Centres the text by its measured size: a label 40 wide starts at (64 - 40) / 2 = 12.
    const QRectF r = label->boundingRect();
    label->setPos((SIZE - r.width()) / 2, (SIZE - r.height()) / 2);
    addState(state, label);
}

} // namespace Reading
