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
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = control;
    m_part = part;
    if (control) {
        // Whatever moves or hides the control redraws the ring with it.
        for (auto signal : {&QGraphicsObject::xChanged, &QGraphicsObject::yChanged,
                            &QGraphicsObject::visibleChanged, &QGraphicsObject::scaleChanged})
            connect(control, signal, this, [this] { repaint(); });
    }
    repaint();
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
