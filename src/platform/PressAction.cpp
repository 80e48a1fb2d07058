/*
 * Turns a button's pointer signals and key presses into calls of one action. A press sets m_down
 * and shows the pressed look, a release clears both and starts the timer, and the timeout reaches
 * run(), which calls the key's replacement if there is one, else the usual action. In OnPress mode
 * the press calls run() directly. No press is taken before activate().
 */
#include "platform/PressAction.h"

#include "platform/Node.h"

#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTimer>

#include <utility>

PressAction::PressAction(Node* button, std::function<void()> action, Mode mode)
    : QObject(button)
    , m_button(button)
    , m_action(std::move(action))
    , m_mode(mode)
    , m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(DELAY_MS);
    connect(m_timer, &QTimer::timeout, this, &PressAction::run);
    // A pointer's press first drops any replacement left from a key, so that it runs the button's
    // own action.
    connect(button, &Node::pressed, this, [this] {
        m_nextKeyAction = {};
        onPressed();
    });
    connect(button, &Node::released, this, &PressAction::onUp);
    // A pointer may both leave and release; the first of the two clears m_down, so the second does
    // nothing.
    connect(button, &Node::left, this, &PressAction::onUp);
    connect(button, &Node::cancelled, this, &PressAction::onCancel);
}

void PressAction::activate() {
    m_active = true;
    if (m_button) {
        m_button->setTouchable(true);
        m_button->setHandCursor(true);
    }
}

// Only a press still down is dropped. One already released keeps its running timer and still acts.
void PressAction::deactivate() {
    m_active = false;
    // A button switched off under the finger must not leave its pressed look behind, nor act
    // when the lost press reports itself.
    const bool wasDown = m_down;
    m_down = false;
    if (wasDown) {
        if (Node* mask = findMask())
            mask->gotoFirstState();
    }
    if (m_button)
        m_button->setTouchable(false);
}

QString PressAction::maskState() const {
    if (!m_maskState.isEmpty())
        return m_maskState;
    return m_button ? m_button->objectName() : QString();
}

void PressAction::setShrinkLook(bool on, qreal scale, qreal seconds) {
    m_shrink = on;
    m_shrinkScale = scale;
    m_shrinkSeconds = seconds;
}

bool PressAction::isPending() const {
    return m_timer->isActive();
}

// Searches each ancestor's whole subtree, nearest ancestor first. Ancestors that are not a Node
// are passed over.
Node* PressAction::findMask() const {
    if (m_mask)
        return m_mask;
    for (QGraphicsItem* up = m_button ? m_button->parentItem() : nullptr; up;
         up = up->parentItem()) {
        if (auto* owner = qobject_cast<Node*>(up->toGraphicsObject())) {
            if (Node* mask = owner->findChild<Node>(QStringLiteral("btnMsk")))
                return mask;
        }
    }
    return nullptr;
}

void PressAction::onPressed() {
    if (!m_active || !m_button)
        return;
    if (m_shrink)
        playShrink();
    emit pressed();
    if (m_mode == OnPress) {
        // m_down stays false in this mode, so the release that follows is ignored by onUp().
        m_keyAction = std::exchange(m_nextKeyAction, {});
        run();
        return;
    }
    m_down = true;
    if (Node* mask = findMask(); mask && mask->states().contains(maskState()))
        mask->setState(maskState());
}

void PressAction::onUp() {
    if (!m_down)
        return;
    m_down = false;
    if (Node* mask = findMask())
        mask->gotoFirstState();
    // Every press is one press: one still waiting on its delay acts now rather than being
    // swallowed by the next, and the new one waits its own delay if the control still takes it.
    if (m_timer->isActive()) {
        // With releases at 0 and 60 ms, the first action runs at 60 and the second at 160.
        m_timer->stop();
        run();
        if (!takesPresses()) {
            // The action just run may have hidden or switched off the button; the new press is
            // then dropped along with its replacement.
            m_nextKeyAction = {};
            return;
        }
    }
    m_keyAction = std::exchange(m_nextKeyAction, {});
    m_timer->start();
}

void PressAction::onCancel() {
    if (!m_down)
        return;
    m_down = false;
    if (Node* mask = findMask())
        mask->gotoFirstState();
}

void PressAction::run() {
    emit triggered();
    // Emptied before the call, so the next press does not repeat it, while the local copy keeps
    // the function alive as it runs.
    const std::function<void()> instead = std::exchange(m_keyAction, {});
    if (instead)
        instead();
    else if (m_action)
        m_action();
}

bool PressAction::takesPresses() const {
    // A finger reaches only a button that is shown on the screen.
    return m_active && m_button && m_button->isVisible() && m_button->scene();
}

// The replacement waits in m_nextKeyAction because onUp() may first have to run an earlier press
// with its own m_keyAction. True means that the press was taken; in OnRelease mode the action
// follows after the delay.
bool PressAction::key(std::function<void()> instead) {
    if (!takesPresses())
        return false;
    m_nextKeyAction = std::move(instead);
    onPressed();
    onUp();
    return true;
}

// Looks at direct children only, so the action of a button nested inside `node` is not returned.
PressAction* PressAction::of(const QObject* node) {
    return node ? node->findChild<PressAction*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The group is built once and reused, but its values are set on each press, as the look or the
// button's size may have changed. At 0.11 seconds each way takes 110 ms, 220 in all.
void PressAction::playShrink() {
    if (!m_shrinkAnim) {
        m_shrinkAnim = new QSequentialAnimationGroup(this);
        auto* down = new QPropertyAnimation(m_button, "scale");
        auto* up = new QPropertyAnimation(m_button, "scale");
        m_shrinkAnim->addAnimation(down);
        m_shrinkAnim->addAnimation(up);
    }
    // Stopped first, so that a quick second press starts again from full size.
    m_shrinkAnim->stop();
    const QRectF box = m_button->boundingRect();
    m_button->setTransformOriginPoint(box.center());
    auto* down = static_cast<QPropertyAnimation*>(m_shrinkAnim->animationAt(0));
    auto* up = static_cast<QPropertyAnimation*>(m_shrinkAnim->animationAt(1));
    const int ms = qRound(m_shrinkSeconds * 1000);
    down->setDuration(ms);
    down->setStartValue(1.0);
    down->setEndValue(m_shrinkScale);
    up->setDuration(ms);
    up->setStartValue(m_shrinkScale);
    up->setEndValue(1.0);
    m_shrinkAnim->start();
}
