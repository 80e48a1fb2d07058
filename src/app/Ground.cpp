#include "app/Ground.h"

#include <QLinearGradient>
#include <QPaintDevice>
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

void Ground::paintGround(QPainter* painter) const {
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

void Ground::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // The ground lies under every pixel of every frame, and its gradient and rule cost more to
    // draw than the rest of a screen: it is drawn once per window size and then copied, which an
    // opaque pixmap allows without blending.
    const QTransform device = painter->deviceTransform();
    if (device.isRotating()) {
        paintGround(painter);
        return;
    }
    const QRect target = device.mapRect(boundingRect()).toAlignedRect();
    if (m_cache.size() != target.size() || m_cacheTransform != device) {
        QImage image(target.size(), QImage::Format_RGB32);
        image.fill(QColor(0xf5, 0xec, 0xd7));
        QPainter cache(&image);
        cache.setTransform(device * QTransform::fromTranslate(-target.x(), -target.y()));
        paintGround(&cache);
        cache.end();
        m_cache = QPixmap::fromImage(image);
        m_cacheTransform = device;
    }
    // Without a world transform the painter still scales by the device's pixel ratio.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    m_cache.setDevicePixelRatio(ratio);
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(QPointF(target.topLeft()) / ratio, m_cache);
    painter->restore();
}
