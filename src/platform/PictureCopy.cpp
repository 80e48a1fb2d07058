/*
 * Draws a picture in horizontal bands, one below the other.
 */
#include "platform/PictureCopy.h"

#include <QPainter>
#include <QPixmap>

void PictureCopy::draw(QPainter* painter, QPointF corner, const QPixmap& picture,
                       const QRect& source) {
    const QRect part = source.isEmpty() ? picture.rect() : source & picture.rect();
    const qreal ratio = picture.devicePixelRatio();
    for (int top = 0; top < part.height(); top += BAND_ROWS) {
        // A part of 150 rows goes as 64, 64 and 22; at ratio 2 the second band lands 32 units
        // down.
        const int rows = qMin(BAND_ROWS, part.height() - top);
        painter->drawPixmap(corner + QPointF(0, top / ratio), picture,
                            QRectF(part.left(), part.top() + top, part.width(), rows));
    }
}
