#pragma once

#include "platform/Node.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTransform>

class Backdrop;
class Stage;

// The fixed bottom layer of the shell: the paper-coloured ground behind every screen, framed
// by a gold rule round the surface. It fills the whole window: where the window's shape differs
// from the surface's, the paper goes on around the surface.
class Ground : public Node {
    Q_OBJECT
public:
    Ground();
    QRectF boundingRect() const override { return m_area; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override;

    // The window's area in the ground's units; it always holds the surface.
    void setArea(const QRectF& area);
    // Keeps the area that of the window, as it is resized.
    void follow(Stage* stage);
    // While the loading cover paints the surface's paper, the ground paints only around it.
    void setSurfaceCovered(bool covered);
    // A screen's opaque backdrop: where, in a frame, it covers the part of the surface being
    // repainted, the ground beneath it is not painted.
    void addCover(const Backdrop* cover);

    // The paper of the whole surface, shared with the loading cover.
    static void paintPaper(QPainter* painter, const QRectF& rect);

private:
    void paintGround(QPainter* painter) const;
    void paintSurface(QPainter* painter);
    void paintShadow(QPainter* painter, const QRectF& surface) const;
    bool hiddenByCover(const QRectF& rect, const QTransform& device);
    QRectF m_area;
    bool m_covered = false;
    QList<QPointer<const Backdrop>> m_covers;
    QPixmap renderPiece(const QTransform& device, const QRect& piece) const;

    // In device pixels, for the transform they were drawn under: the left and right edges with
    // the rule's sides, and a strip of the middle, whose columns are all alike.
    static constexpr int STRIP = 128;
    QTransform m_cacheTransform;
    QRect m_target;
    QPixmap m_left;
    QPixmap m_right;
    QPixmap m_middle;
};
