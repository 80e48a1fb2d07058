#pragma once

#include "platform/Node.h"

#include <QElapsedTimer>
#include <QPointer>

class QPropertyAnimation;

// A touch scroll area: clips its content to its box and, while switched on, drags the content
// along its direction with the pointer, with momentum after release and a spring back at either
// end. Presses still reach the content's own parts, so taps on them keep working.
class ScrollArea : public Node {
    Q_OBJECT
public:
    explicit ScrollArea(QSizeF size, Qt::Orientation orientation = Qt::Vertical,
                        QGraphicsItem* parent = nullptr);

    // The content becomes a child of the area; its position now is the starting position.
    void setContent(QGraphicsObject* content);
    QGraphicsObject* content() const { return m_content; }
    Qt::Orientation orientation() const { return m_orientation; }
    // Takes the content's current position as the starting position.
    void resetStart();
    // Room left between the content's end and the area's end when scrolled all the way, as the
    // starting position leaves room before its start.
    void setEndMargin(qreal margin) { m_endMargin = margin; }
    // Bands at the start and the end of the box, along the direction, where the content is not
    // drawn: a frame drawn over the area's edges then never has text running across it.
    void setClipInset(qreal start, qreal end);
    QPainterPath shape() const override;

    void scrollOn();
    void scrollOff();
    bool isOn() const { return m_on; }

    // Offset of the content from its starting position along the direction (0 at the start,
    // growing as the content moves towards its end), clamped to the scrollable range.
    void scrollTo(qreal offset, bool animated = false);
    qreal scrollOffset() const;
    qreal maxOffset() const;
    bool isMoving() const;
    // Scrolls the least that brings `box` of `item` (an item of the content) wholly into the
    // part of the area that is drawn, or its start when it is longer than that.
    void bringIntoView(const QGraphicsItem* item, const QRectF& box);
    // The scroll area that `item` scrolls in, or null.
    static ScrollArea* holding(const QGraphicsItem* item);

signals:
    void scrolled(qreal offset);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    qreal along(QPointF p) const;
    qreal contentPos() const;
    void setContentPos(qreal v);
    qreal contentExtent() const;
    void startDrag(QPointF scenePos);
    void moveDrag(QPointF scenePos);
    void endDrag();
    void animateTo(qreal pos, int ms, bool decelerate);
    void stopMotion();
    // Screen pixels per scene unit down the view the event came through.
    qreal deviceScale(const QGraphicsSceneWheelEvent* event) const;
    QPointF toLocal(QPointF scenePos) const { return mapFromScene(scenePos); }

    QPointer<QGraphicsObject> m_content;
    Qt::Orientation m_orientation;
    qreal m_start = 0;
    qreal m_endMargin = 0;
    qreal m_clipStart = 0;
    qreal m_clipEnd = 0;
    bool m_on = false;
    bool m_tracking = false;
    bool m_dragging = false;
    qreal m_pressAlong = 0;
    qreal m_pressContent = 0;
    qreal m_lastAlong = 0;
    qreal m_velocity = 0; // units per second along the direction
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    QPropertyAnimation* m_motion = nullptr;
};
