#include "interface/home/RowLines.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace Home {

RowLines::RowLines(QSizeF size, int rowHeight)
    : m_rowHeight(rowHeight) {
    setFlag(ItemHasNoContents, false);
    setFlag(ItemUsesExtendedStyleOption, true);
    setSize(size);
}

void RowLines::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const QRectF exposed = option->exposedRect.isEmpty() ? boundingRect() : option->exposedRect;
    QColor line(0xa9, 0x86, 0x3a);
    line.setAlphaF(0.35);
    QPen pen(line);
    pen.setWidthF(1.2);
    pen.setCosmetic(false);
    painter->setPen(pen);
    const qreal w = size().width();
    // Only the rows in view: the list is far taller than the screen.
    const int first = qMax(1, int(exposed.top()) / m_rowHeight);
    const int last =
        qMin(int(size().height()) / m_rowHeight - 1, int(exposed.bottom()) / m_rowHeight + 1);
    for (int i = first; i <= last; ++i) {
        const qreal y = i * m_rowHeight;
        painter->drawLine(QPointF(40, y), QPointF(w - 40, y));
    }
}

} // namespace Home
