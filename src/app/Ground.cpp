#include "app/Ground.h"

#include <QLinearGradient>
#include <QPainter>

Ground::Ground()
    : Node(QStringLiteral("ground")) {
    setSize({600, 1000});
    setFlag(ItemHasNoContents, false);
}

void Ground::paintPaper(QPainter* painter, const QRectF& rect) {
    // Warm paper, a shade darker towards the foot.
    QLinearGradient paper(0, 0, 0, 1000);
    paper.setColorAt(0, QColor(0xf5, 0xec, 0xd7));
    paper.setColorAt(1, QColor(0xe8, 0xda, 0xbb));
    painter->fillRect(rect, paper);
}

void Ground::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    paintPaper(painter, boundingRect());
    // A thin gold rule frames the surface.
    painter->setRenderHint(QPainter::Antialiasing);
    QPen rule(QColor(0xc9, 0xa5, 0x5a, 150));
    rule.setWidthF(2);
    rule.setCosmetic(false);
    painter->setPen(rule);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(12, 12, 576, 976));
}
