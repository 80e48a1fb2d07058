/*
 * Measures what is on the screen: a grab of the window, the place of an item in it, and a count of
 * the pixels that differ from the ground. shownRect() gives a box that inkIn() can examine in the
 * image from shownPixels(). inkIn() reads rows as 32-bit pixels, so an image from elsewhere must
 * have such a format too.
 */
#include "Shown.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHash>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

QImage shownPixels(QWidget* window) {
    if (!window || !window->isVisible() || !window->screen())
        return QImage();
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QRect shownRect(const QGraphicsItem* item, const QGraphicsView* view) {
    const QPolygonF scene = item->mapToScene(item->boundingRect());
    const QPolygon inView = view->mapFromScene(scene);
    const QPoint origin = view->viewport()->mapTo(view->window(), QPoint(0, 0));
    return inView.boundingRect().translated(origin);
}

int inkIn(const QImage& image, const QRect& rect) {
    const QRect box = rect & image.rect();
    if (box.isEmpty())
        return 0;
    // The ground is the commonest colour, in steps coarse enough to take in a paper texture.
    const auto bucket = [](QRgb c) {
        // Eight steps per channel, packed into nine bits: (250, 240, 230) gives 7, 7, 7 and so
        // 511.
        return (qRed(c) / 32) << 6 | (qGreen(c) / 32) << 3 | qBlue(c) / 32;
    };
    QHash<int, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[bucket(row[x])];
    }
    int ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(ground))
            ground = it.key();
    }
    // Back from the key to the middle of its step: 511 gives 240 in each channel, at most 10 away
    // from (250, 240, 230) and so well under the 80 that makes ink.
    const QColor g(((ground >> 6) & 7) * 32 + 16, ((ground >> 3) & 7) * 32 + 16,
                   (ground & 7) * 32 + 16);
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb c = row[x];
            const int d = qMax(qAbs(qRed(c) - g.red()),
                               qMax(qAbs(qGreen(c) - g.green()), qAbs(qBlue(c) - g.blue())));
            if (d > 80)
                ++ink;
        }
    }
    return ink;
}
