/*
 * Draws the app's icon on the start worker as plain images and turns them into pixmaps in the
 * thread that asks for the icon. Both entry points share one future, so the drawing is handed out
 * once however often they are called.
 */
#include "platform/AppIcon.h"

#include "platform/StartWorker.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVector>

namespace {
std::shared_future<QVector<QImage>>& drawing() {
    static std::shared_future<QVector<QImage>> images;
    return images;
}

QVector<QImage> draw() {
    QSvgRenderer renderer(QStringLiteral(":/icons/mirvale.svg"));
    QVector<QImage> images;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        images.append(image);
    }
    return images;
}
} // namespace

void AppIcon::prepare() {
    if (!drawing().valid())
        drawing() = StartWorker::run(&draw).share();
}

// QPixmap belongs to the GUI thread, so the worker stops at QImage.
QIcon AppIcon::icon() {
    prepare();
    QIcon icon;
    for (const QImage& image : drawing().get())
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}
