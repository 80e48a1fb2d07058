#include "platform/Node.h"

#include "platform/Accessible.h"
#include "platform/Log.h"

#include <QCursor>
#include <QGraphicsColorizeEffect>
#include <QGraphicsSceneMouseEvent>
#include <QQueue>

Node::Node(const QString& name, QGraphicsItem* parent)
    : QGraphicsObject(parent) {
    setObjectName(name);
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(ItemHasNoContents, true);
}

QGraphicsObject* Node::findDescendant(const QString& name) const {
    return findIn(this, name);
}

// Searches level by level, so the match nearest to the root wins. The root itself is not tested.
// Items that are no QGraphicsObject cannot match, but their children are still searched.
QGraphicsObject* Node::findIn(const QGraphicsItem* root, const QString& name) {
    QQueue<const QGraphicsItem*> queue;
    queue.enqueue(root);
    while (!queue.isEmpty()) {
        const QGraphicsItem* item = queue.dequeue();
        for (QGraphicsItem* c : item->childItems()) {
            if (QGraphicsObject* o = c->toGraphicsObject(); o && o->objectName() == name)
                return o;
            queue.enqueue(c);
        }
    }
    return nullptr;
}

void Node::missingChild(const QString& name, const char* type) const {
    MLOG << "Layout fault: " << objectName() << " has no part " << name << " of type " << type;
    Q_ASSERT_X(false, "Node::child", qPrintable(objectName() + " lacks " + name));
}

// A state without a layer still takes a slot, which keeps both lists at the same index. The layer
// becomes a child of this node and so is deleted with it.
void Node::addState(const QString& name, QGraphicsItem* layer) {
    m_stateNames.append(name);
    m_stateLayers.append(layer);
    if (layer && layer->parentItem() != this)
        layer->setParentItem(this);
    if (m_stateNames.size() == 1)
        setState(name);
    else if (layer)
        layer->setVisible(false);
}

void Node::setState(const QString& name) {
    const int index = m_stateNames.indexOf(name);
    if (index < 0) {
        MLOG << "Layout fault: " << objectName() << " has no state " << name;
        return;
    }
    // Compared before the name is overwritten. The layers are set again even for an unchanged
    // state, but the accessible name is reported only for a real change.
    const bool renamed = m_state != name;
    m_state = name;
    for (int i = 0; i < m_stateLayers.size(); ++i) {
        if (m_stateLayers[i])
            m_stateLayers[i]->setVisible(i == index);
    }
    // A control's accessible name may follow its state (play and pause, say).
    if (renamed)
        Accessible::nameChanged(this);
}

void Node::gotoFirstState() {
    if (!m_stateNames.isEmpty())
        setState(m_stateNames.first());
}

QGraphicsItem* Node::stateLayer(const QString& name) const {
    const int index = m_stateNames.indexOf(name);
    return index < 0 ? nullptr : m_stateLayers.at(index);
}

void Node::setSize(QSizeF size) {
    // Has to come before the size changes, so that the scene can still take the old box out of its
    // index and repaint it.
    prepareGeometryChange();
    m_size = size;
}

QRectF Node::boundingRect() const {
    return QRectF(QPointF(0, 0), m_size);
}

void Node::setTouchable(bool on) {
    setAcceptedMouseButtons(on ? Qt::LeftButton : Qt::NoButton);
    setAcceptTouchEvents(on);
}

void Node::setTouchBlind(bool blind) {
    QQueue<QGraphicsItem*> queue;
    queue.enqueue(this);
    while (!queue.isEmpty()) {
        QGraphicsItem* item = queue.dequeue();
        if (blind) {
            // A child accepts presses on its own account, whatever its parent does, so each
            // descendant is switched off separately.
            item->setAcceptedMouseButtons(Qt::NoButton);
            item->setAcceptHoverEvents(false);
            item->setAcceptTouchEvents(false);
        } else if (item == this) {
            setTouchable(true);
        }
        for (QGraphicsItem* c : item->childItems())
            queue.enqueue(c);
    }
}

void Node::setHandCursor(bool on) {
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void Node::setTint(qreal strength) {
    m_tint = strength;
    if (strength <= 0) {
        // No effect at rest: an effect forces the node through an offscreen pixmap.
        if (m_effect) {
            // Passing null deletes the installed effect, so the pointer has to be cleared with it.
            setGraphicsEffect(nullptr);
            m_effect = nullptr;
        }
        return;
    }
    if (!m_effect) {
        m_effect = new QGraphicsColorizeEffect;
        m_effect->setColor(m_tintColor);
        setGraphicsEffect(m_effect);
    }
    // The effect gets at most 1, while m_tint keeps the value as set, so an animation reads back
    // what it wrote.
    m_effect->setStrength(qMin<qreal>(strength, 1.0));
}

void Node::setTintColor(const QColor& color) {
    // Kept even without an effect: the next one created by setTint() starts with it.
    m_tintColor = color;
    if (m_effect)
        m_effect->setColor(color);
}

// Accepting the press makes this item the mouse grabber, which is what brings the moves and the
// release here even from outside its box.
void Node::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_pressed = true;
    m_leftSent = false;
    event->accept();
    emit pressed(event->pos());
}

void Node::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    // Reported once per press. Coming back inside does not revive the press: its release is then
    // silent.
    if (m_pressed && !m_leftSent && !boundingRect().contains(event->pos())) {
        m_leftSent = true;
        emit left();
    }
}

void Node::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const bool wasPressed = m_pressed;
    // Cleared before the signal, so a handler sees isPressed() as false, and the ungrab that
    // follows a normal release is not taken for a cancelled press.
    m_pressed = false;
    if (wasPressed && !m_leftSent)
        emit released(event->pos());
}

bool Node::sceneEvent(QEvent* event) {
    // A press taken away before its release (the node hidden or switched off under the
    // finger, the window deactivated) is called off, so nothing stays in its pressed look.
    if (event->type() == QEvent::UngrabMouse && m_pressed) {
        m_pressed = false;
        if (!m_leftSent) {
            m_leftSent = true;
            emit cancelled();
        }
    }
    return QGraphicsObject::sceneEvent(event);
}

QVariant Node::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Screen readers learn that the node's accessible objects came or went.
    if (change == ItemVisibleHasChanged || change == ItemSceneHasChanged)
        Accessible::childrenChanged(this);
    return QGraphicsObject::itemChange(change, value);
}
