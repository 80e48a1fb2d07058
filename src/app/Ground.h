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

    // The ground in device pixels, opaque, for the transform it was drawn under.
    QPixmap m_cache;
    QTransform m_cacheTransform;
};
