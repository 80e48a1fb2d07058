#pragma once

#include "platform/Node.h"

#include <QPointer>

// The ring drawn around the control that holds the keyboard's focus, above everything on the
// surface. It follows its control wherever that is drawn and is hidden with it.
class FocusRing : public Node {
    Q_OBJECT
public:
    FocusRing();

    // Rings `control`, or the box `part` of it (in its coordinates) when one is given.
    void follow(QGraphicsObject* control, const QRectF& part = {});
    QGraphicsObject* target() const { return m_target; }
    // The ring's box on the surface, empty while it is not drawn.
    QRectF ringBox() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    static constexpr qreal MARGIN = 6;
    static constexpr qreal WIDTH = 4;

private:
    // The ring went with its control: the scene repaints where it was drawn and where it goes.
    void moved();
    // Where the ring draws, ink and edge, in the scene's terms.
    QRectF inkInScene() const;

    QPointer<QGraphicsObject> m_target;
    QRectF m_part;
    QRectF m_drawn;
    QList<QMetaObject::Connection> m_watched;
};
