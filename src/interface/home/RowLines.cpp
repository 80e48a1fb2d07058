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
    const qreal w = size().width();
    // Only the rows in view: the list is far taller than the screen. Each line is filled as a
    // thin box, the shape a 1.2-unit pen would stroke, which the painter fills far faster.
    const int first = qMax(1, int(exposed.top()) / m_rowHeight);
    const int last =
        qMin(int(size().height()) / m_rowHeight - 1, int(exposed.bottom()) / m_rowHeight + 1);
    for (int i = first; i <= last; ++i) {
        const qreal y = i * m_rowHeight;
        painter->fillRect(QRectF(39.4, y - 0.6, w - 78.8, 1.2), line);
    }
}

} // namespace Home
