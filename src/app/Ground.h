#pragma once

#include "platform/Node.h"

// The fixed bottom layer of the shell: the paper-coloured ground behind every screen.
class Ground : public Node {
    Q_OBJECT
public:
    Ground();
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    // The paper of the whole surface, shared with the loading cover.
    static void paintPaper(QPainter* painter, const QRectF& rect);
};
