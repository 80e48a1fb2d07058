#include "app/Ground.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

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

void Ground::paintRule(QPainter* painter) {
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
    // The ground lies under every pixel of every frame, and a gradient and an antialiased rule
    // cost more to draw than the rest of a screen. So both are drawn once per window size, in
    // device pixels: the paper's rows are all of one colour, so an opaque strip of it is
    // copied across (not blended), and the rule is kept as four thin bands.
    const QTransform device = painter->deviceTransform();
    if (device.isRotating() || device.m12() != 0 || device.m21() != 0) {
        paintPaper(painter, boundingRect());
        paintRule(painter);
        return;
    }
    const QRect target = device.mapRect(boundingRect()).toAlignedRect();
    if (m_strip.height() != target.height() || m_cacheTransform != device)
        renderCache(device, target);
    // Without a world transform the painter still scales by the device's pixel ratio.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    painter->save();
    painter->setWorldTransform(QTransform());
    m_strip.setDevicePixelRatio(ratio);
    // Side by side by hand: the engine's own tiling takes a slower path than plain copies.
    for (int x = target.left(); x <= target.right(); x += STRIP) {
        const int width = qMin(STRIP, target.right() + 1 - x);
        painter->drawPixmap(QPointF(x, target.top()) / ratio, m_strip,
                            QRectF(0, 0, width, m_strip.height()));
    }
    for (auto& [at, band] : m_rule) {
        band.setDevicePixelRatio(ratio);
        painter->drawPixmap(QPointF(at) / ratio, band);
    }
    painter->restore();
}

void Ground::renderCache(const QTransform& device, const QRect& target) {
    m_cacheTransform = device;
    QImage strip(STRIP, target.height(), QImage::Format_RGB32);
    QPainter paper(&strip);
    paper.setTransform(QTransform::fromScale(1, device.m22()) *
                       QTransform::fromTranslate(0, device.dy() - target.y()));
    paintPaper(&paper, QRectF(0, 0, STRIP, 1000));
    paper.end();
    m_strip = QPixmap::fromImage(strip);

    // The rule's four sides, each in a band a few pixels wider than its pen.
    const QRect frame = device.mapRect(QRectF(12, 12, 576, 976)).toAlignedRect();
    const int pad = 3 + static_cast<int>(std::ceil(2 * qMax(device.m11(), device.m22())));
    const QRect bands[] = {
        {frame.left() - pad, frame.top() - pad, frame.width() + 2 * pad, 2 * pad},
        {frame.left() - pad, frame.bottom() - pad, frame.width() + 2 * pad, 2 * pad},
        {frame.left() - pad, frame.top() + pad, 2 * pad, frame.height() - 2 * pad},
        {frame.right() - pad, frame.top() + pad, 2 * pad, frame.height() - 2 * pad},
    };
    m_rule.clear();
    for (const QRect& band : bands) {
        if (band.isEmpty())
            continue;
        QImage image(band.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter rule(&image);
        rule.setTransform(device * QTransform::fromTranslate(-band.x(), -band.y()));
        paintRule(&rule);
        rule.end();
        m_rule.emplace_back(band.topLeft(), QPixmap::fromImage(image));
    }
}
