#include "app/Ground.h"

#include <QLinearGradient>
#include <QPainter>

Ground::Ground()
    : Node(QStringLiteral("ground")) {
    setSize({600, 1000});
}

void Ground::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QLinearGradient g(0, 0, 0, 1000);
    g.setColorAt(0, QColor(0x0f, 0x3d, 0x3a));
    g.setColorAt(1, QColor(0x08, 0x26, 0x25));
    painter->fillRect(boundingRect(), g);
}
