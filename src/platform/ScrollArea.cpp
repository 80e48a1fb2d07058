/*
 * Moves one content item inside a clipped box by drag, wheel or call. The content's position runs
 * from m_start, at offset 0, down to m_start - maxOffset(), so a growing offset means a falling
 * position. Presses on the content come through sceneEventFilter() and presses on the area through
 * its own mouse handlers; both feed startDrag(), moveDrag() and endDrag(). A release may hand over
 * to the animation in m_motion, which animated scrolls and the wheel use too, and a new drag or
 * scroll stops it first.
 */
#include "platform/ScrollArea.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QtMath>

namespace {
constexpr qreal DRAG_START = 4;        // units the pointer travels before a press becomes a drag
constexpr qreal EDGE_RESISTANCE = 0.4; // share of the pointer's travel past an end
constexpr qreal DECELERATION = 2400;   // units per second squared
constexpr qreal MIN_FLING = 120;       // units per second
constexpr qreal MAX_FLING = 6000;      // units per second
// Milliseconds, for the spring back at an end and for animated scrolls alike.
constexpr int SPRING_MS = 350;
constexpr qreal WHEEL_STEP = 60; // units per notch (120 in angle delta)
} // namespace

ScrollArea::ScrollArea(QSizeF size, Qt::Orientation orientation, QGraphicsItem* parent)
    : Node(QString(), parent)
    , m_orientation(orientation) {
    setSize(size);
    setFlag(ItemClipsChildrenToShape, true);
    // Sends the events of everything inside the area through sceneEventFilter() first.
    setFiltersChildEvents(true);
    m_clock.start();
}

void ScrollArea::setClipInset(qreal start, qreal end) {
    // Needed before the insets change, because the clip follows shape(), which is built from them.
    prepareGeometryChange();
    m_clipStart = start;
    m_clipEnd = end;
}

QPainterPath ScrollArea::shape() const {
    QRectF box = boundingRect();
    if (m_orientation == Qt::Vertical)
        box.adjust(0, m_clipStart, 0, -m_clipEnd);
    else
        box.adjust(m_clipStart, 0, -m_clipEnd, 0);
    QPainterPath path;
    path.addRect(box);
    return path;
}

void ScrollArea::setContent(QGraphicsObject* content) {
    stopMotion();
    // The animation is tied to the old content; animateTo() makes another when it is needed.
    if (m_motion) {
        delete m_motion;
        m_motion = nullptr;
    }
    m_content = content;
    if (!content)
        return;
    if (content->parentItem() != this) {
        // Content already on the stage keeps its place on screen; new content keeps its pos.
        const bool placed = content->scene() != nullptr;
        // Read before the change of parent, which keeps pos() and so would shift the item on
        // screen.
        const QPointF scene = content->scenePos();
        content->setParentItem(this);
        if (placed)
            content->setPos(mapFromScene(scene));
    }
    resetStart();
}

void ScrollArea::resetStart() {
    m_start = m_content ? contentPos() : 0;
}

void ScrollArea::scrollOn() {
    m_on = true;
    setAcceptedMouseButtons(Qt::LeftButton);
}

// Drops a drag in progress without a fling or a spring back.
void ScrollArea::scrollOff() {
    m_on = false;
    m_tracking = false;
    m_dragging = false;
    setAcceptedMouseButtons(Qt::NoButton);
}

qreal ScrollArea::along(QPointF p) const {
    return m_orientation == Qt::Vertical ? p.y() : p.x();
}

qreal ScrollArea::contentPos() const {
    return m_content ? along(m_content->pos()) : 0;
}

void ScrollArea::setContentPos(qreal v) {
    if (!m_content)
        return;
    if (m_orientation == Qt::Vertical)
        m_content->setY(v);
    else
        m_content->setX(v);
    emit scrolled(scrollOffset());
}

qreal ScrollArea::contentExtent() const {
    if (!m_content)
        return 0;
    // Children that reach past the content's own box count too, and mapping to the parent takes in
    // the content's scale.
    const QRectF r =
        m_content->mapRectToParent(m_content->boundingRect() | m_content->childrenBoundingRect());
    // Measured from the content's own origin, so the extent is the same at any offset.
    return m_orientation == Qt::Vertical ? r.bottom() - m_content->y() : r.right() - m_content->x();
}

// With a start of 20, an extent of 500, an end margin of 10 and a view of 300, the range is 230:
// the content then stands at -210 and ends at 290, 10 short of the area's end. Content that fits
// gives 0.
qreal ScrollArea::maxOffset() const {
    const qreal view = m_orientation == Qt::Vertical ? size().height() : size().width();
    return qMax<qreal>(0, m_start + contentExtent() + m_endMargin - view);
}

qreal ScrollArea::scrollOffset() const {
    return m_start - contentPos();
}

bool ScrollArea::isMoving() const {
    return m_dragging || (m_motion && m_motion->state() == QAbstractAnimation::Running);
}

void ScrollArea::scrollTo(qreal offset, bool animated) {
    // The offset is clamped, then turned into a position: with m_start at 20, an offset of 50 puts
    // the content at -30.
    const qreal target = m_start - qBound<qreal>(0, offset, maxOffset());
    stopMotion();
    if (animated)
        animateTo(target, SPRING_MS, false);
    else
        setContentPos(target);
}

void ScrollArea::bringIntoView(const QGraphicsItem* item, const QRectF& box) {
    if (!item || !m_content || (item != m_content && !m_content->isAncestorOf(item)))
        return;
    const QRectF seen = mapRectFromItem(item, box);
    const bool vertical = m_orientation == Qt::Vertical;
    const qreal start = vertical ? seen.top() : seen.left();
    const qreal end = vertical ? seen.bottom() : seen.right();
    const qreal viewStart = m_clipStart;
    const qreal viewEnd = (vertical ? size().height() : size().width()) - m_clipEnd;
    // Scrolling on by `shift` moves the box that much towards the area's start.
    qreal shift = 0;
    // The end is tried first, but the start has the last word. With 0 to 300 drawn, a box from 280
    // to 340 shifts by 40; one from 250 to 600 would shift by 300 and leave its start at -50, so
    // it shifts by 250 instead.
    if (end > viewEnd)
        shift = end - viewEnd;
    if (start - shift < viewStart)
        shift = start - viewStart;
    if (shift != 0)
        scrollTo(scrollOffset() + shift);
}

// The search begins at the parent, so a scroll area passed in yields the one around it, not
// itself, and the innermost is found first.
ScrollArea* ScrollArea::holding(const QGraphicsItem* item) {
    for (QGraphicsItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (auto* area = qobject_cast<ScrollArea*>(up->toGraphicsObject()))
            return area;
    }
    return nullptr;
}

void ScrollArea::stopMotion() {
    if (m_motion)
        m_motion->stop();
}

void ScrollArea::animateTo(qreal pos, int ms, bool decelerate) {
    if (!m_content)
        return;
    if (!m_motion || m_motion->targetObject() != m_content) {
        delete m_motion;
        m_motion =
            new QPropertyAnimation(m_content, m_orientation == Qt::Vertical ? "y" : "x", this);
        // The animation writes the x or y property directly, past setContentPos(), so the signal
        // has to be sent from here.
        connect(m_motion, &QPropertyAnimation::valueChanged, this,
                [this] { emit scrolled(scrollOffset()); });
    }
    m_motion->stop();
    m_motion->setStartValue(contentPos());
    m_motion->setEndValue(pos);
    // A fling that starts at an end has nowhere to go and comes with 0 ms, hence the minimum of 1.
    m_motion->setDuration(qMax(1, ms));
    // OutQuad is a constant deceleration, as a flung sheet slowing by friction.
    m_motion->setEasingCurve(decelerate ? QEasingCurve::OutQuad : QEasingCurve::OutCubic);
    m_motion->start();
}

void ScrollArea::startDrag(QPointF scenePos) {
    if (!m_on || !m_content)
        return;
    stopMotion();
    m_tracking = true;
    m_dragging = false;
    // Measured in the area's own units, so the scale of the scene above it does not change how far
    // a drag goes.
    m_pressAlong = along(toLocal(scenePos));
    m_lastAlong = m_pressAlong;
    m_pressContent = contentPos();
    m_velocity = 0;
    m_lastMs = m_clock.elapsed();
}

void ScrollArea::moveDrag(QPointF scenePos) {
    if (!m_tracking || !m_on)
        return;
    const qreal now = along(toLocal(scenePos));
    // Until the threshold is passed the content stays still and the press may yet be a tap. Travel
    // is counted from the press, so the first move that passes it also makes up the units held
    // back.
    if (!m_dragging && qAbs(now - m_pressAlong) < DRAG_START)
        return;
    m_dragging = true;

    const qint64 ms = m_clock.elapsed();
    // At least 1 ms, since two moves within the same millisecond would divide by zero.
    const qreal dt = qMax<qint64>(1, ms - m_lastMs) / 1000.0;
    const qreal instant = (now - m_lastAlong) / dt;
    // Smoothed so that one jittery sample does not decide the fling.
    m_velocity = 0.6 * instant + 0.4 * m_velocity;
    m_lastAlong = now;
    m_lastMs = ms;

    // Past an end the content follows at a share of the travel: pulled 50 units beyond the start,
    // it moves 20. If everything fits, both ends coincide and each pull is resisted this way.
    qreal target = m_pressContent + (now - m_pressAlong);
    const qreal top = m_start;
    const qreal bottom = m_start - maxOffset();
    if (target > top)
        target = top + (target - top) * EDGE_RESISTANCE;
    else if (target < bottom)
        target = bottom + (target - bottom) * EDGE_RESISTANCE;
    setContentPos(target);
}

void ScrollArea::endDrag() {
    if (!m_tracking)
        return;
    m_tracking = false;
    const bool dragged = m_dragging;
    m_dragging = false;
    if (!dragged || !m_content)
        return;
    const qreal top = m_start;
    const qreal bottom = m_start - maxOffset();
    const qreal pos = contentPos();
    // Let go past an end, the content springs back to it and its speed is not used.
    if (pos > top || pos < bottom) {
        animateTo(pos > top ? top : bottom, SPRING_MS, false);
        return;
    }
    // A pointer that rested before lifting leaves no momentum.
    if (m_clock.elapsed() - m_lastMs > 80)
        m_velocity = 0;
    const qreal v = qBound(-MAX_FLING, m_velocity, MAX_FLING);
    if (qAbs(v) < MIN_FLING)
        return;
    // The stopping distance v * v / 2a, with the sign of v kept: 1200 units per second gives 300
    // units in half a second.
    const qreal distance = v * qAbs(v) / (2 * DECELERATION);
    const qreal target = qBound(bottom, pos + distance, top);
    // The end may cut the fling short. With 75 of those 300 units left, the time shrinks by the
    // root of a quarter, from 0.5 to 0.25 seconds.
    const qreal travelled = qAbs(target - pos);
    // Time of a constant deceleration over the distance actually travelled.
    const qreal seconds =
        qAbs(v) / DECELERATION * (qAbs(distance) > 0 ? qSqrt(travelled / qAbs(distance)) : 0);
    animateTo(target, qRound(seconds * 1000), true);
}

void ScrollArea::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (!m_on) {
        event->ignore();
        return;
    }
    // Accepting the press makes the area the mouse grabber, so the moves and the release come to
    // it.
    event->accept();
    startDrag(event->scenePos());
}

void ScrollArea::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    moveDrag(event->scenePos());
}

void ScrollArea::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {
    endDrag();
}

qreal ScrollArea::deviceScale(const QGraphicsSceneWheelEvent* event) const {
    // The event's widget is the view's viewport, whose parent is the view.
    auto* view =
        event->widget() ? qobject_cast<QGraphicsView*>(event->widget()->parentWidget()) : nullptr;
    return view ? view->transform().m22() : 1;
}

void ScrollArea::wheelEvent(QGraphicsSceneWheelEvent* event) {
    if (!m_on || !m_content || maxOffset() <= 0) {
        event->ignore();
        return;
    }
    // Counted from where a running animation is heading, so that quick notches add up: two from
    // the start reach 120, however far the first has got.
    const qreal target = m_motion && m_motion->state() == QAbstractAnimation::Running
                             ? m_start - m_motion->endValue().toReal()
                             : scrollOffset();
    const QPoint pixels = event->pixelDelta();
    if (!pixels.isNull()) {
        // A touchpad reports screen pixels and follows the fingers without easing.
        const qreal perUnit = qMax<qreal>(0.01, sceneTransform().m22() * deviceScale(event));
        scrollTo(target - pixels.y() / perUnit, false);
    } else {
        scrollTo(target - event->delta() / 120.0 * WHEEL_STEP, true);
    }
    event->accept();
}

bool ScrollArea::sceneEventFilter(QGraphicsItem*, QEvent* event) {
    // The content's parts see every event as usual; the area only watches them.
    if (!m_on)
        return false;
    // Moves and the release come this way when an item of the content took the press.
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        startDrag(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
        break;
    case QEvent::GraphicsSceneMouseMove:
        moveDrag(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
        break;
    case QEvent::GraphicsSceneMouseRelease:
        endDrag();
        break;
    default:
        break;
    }
    return false;
}
