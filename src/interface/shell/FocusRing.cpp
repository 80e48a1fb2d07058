#include "interface/shell/FocusRing.h"

#include <QGraphicsScene>
#include <QPainter>

namespace {
// Dark ink with a light edge inside and out, so that the ring shows on the paper, the dark
// boards and the tiles alike.
const QColor INK(0x1f, 0x4e, 0x9a);
const QColor EDGE(0xff, 0xff, 0xff, 0xd0);
} // namespace

FocusRing::FocusRing()
    : Node(QStringLiteral("focusRing")) {
    setSize({600, 1000});
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(1e6);
    // A node draws nothing of its own unless told; the ring does.
    setFlag(ItemHasNoContents, false);
}

void FocusRing::follow(QGraphicsObject* control, const QRectF& part) {
    for (const QMetaObject::Connection& c : std::as_const(m_watched))
        disconnect(c);
    m_watched.clear();
    m_target = control;
    m_part = part;
    // Whatever moves or hides the control, or any item it is drawn in (a panel sliding in),
    // moves the ring with it.
    for (QGraphicsObject* up = control; up; up = up->parentObject()) {
        for (auto signal : {&QGraphicsObject::xChanged, &QGraphicsObject::yChanged,
                            &QGraphicsObject::visibleChanged, &QGraphicsObject::scaleChanged,
                            &QGraphicsObject::rotationChanged, &QGraphicsObject::opacityChanged})
            m_watched << connect(up, signal, this, &FocusRing::moved);
        // A control taken elsewhere is drawn in other items.
        m_watched << connect(up, &QGraphicsObject::parentChanged, this,
                             [this] { follow(m_target, m_part); });
    }
    moved();
}

void FocusRing::moved() {
    const QRectF now = inkInScene();
    // A hidden ring is drawn afresh, whole, when it shows.
    if (QGraphicsScene* s = scene(); s && isVisible()) {
        if (!m_drawn.isEmpty())
            s->update(m_drawn);
        if (!now.isEmpty())
            s->update(now);
    }
    m_drawn = now;
}

QRectF FocusRing::inkInScene() const {
    const QRectF box = ringBox();
    if (box.isEmpty())
        return {};
    // Half the edge's pen outside the box, and a pixel of smoothing.
    const qreal out = (WIDTH + 4) / 2 + 1;
    return mapRectToScene(box.adjusted(-out, -out, out, out));
}

QRectF FocusRing::ringBox() const {
    QGraphicsObject* control = m_target;
    if (!control || !control->scene() || control->scene() != scene() || !control->isVisible() ||
        control->effectiveOpacity() <= 0)
        return {};
    const QRectF box =
        mapRectFromItem(control, m_part.isEmpty() ? control->boundingRect() : m_part);
    return box.adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN).intersected(boundingRect());
}

QRectF FocusRing::boundingRect() const {
    return QRectF(QPointF(0, 0), size());
}

void FocusRing::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF box = ringBox();
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(EDGE, WIDTH + 4));
    painter->drawRoundedRect(box, 8, 8);
    painter->setPen(QPen(INK, WIDTH));
    painter->drawRoundedRect(box, 8, 8);
}
