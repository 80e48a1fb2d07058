#pragma once

#include "platform/Node.h"

#include <QPixmap>
#include <QTransform>

// The fixed bottom layer of the shell: the paper-coloured ground behind every screen.
class Ground : public Node {
    Q_OBJECT
public:
    Ground();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    // The paper of the whole surface, shared with the loading cover.
    static void paintPaper(QPainter* painter, const QRectF& rect);

private:
    void paintGround(QPainter* painter) const;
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
