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

QPixmap Ground::renderPiece(const QTransform& device, const QRect& piece) const {
    QImage image(piece.size(), QImage::Format_RGB32);
    image.fill(QColor(0xf5, 0xec, 0xd7));
    QPainter painter(&image);
    painter.setTransform(device * QTransform::fromTranslate(-piece.x(), -piece.y()));
    paintGround(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

void Ground::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // The ground lies under every pixel of every frame, and its gradient and antialiased rule
    // cost more to draw than the rest of a screen. So it is drawn once per window size, in
    // opaque pieces that are copied without blending: the two edges that carry the rule's
    // sides, and one strip of the middle, whose columns are all alike, laid side by side.
    const QTransform device = painter->deviceTransform();
    if (device.isRotating() || device.m12() != 0 || device.m21() != 0) {
        paintGround(painter);
        return;
    }
    const QRect target = device.mapRect(boundingRect()).toAlignedRect();
    if (target != m_target || device != m_cacheTransform) {
        m_target = target;
        m_cacheTransform = device;
        // The rule's sides lie 12 units in; its pen is 2 units wide.
        const int reach = static_cast<int>(std::ceil(device.m11() * 15)) + 2;
        const int middle = target.width() - 2 * reach;
        if (middle < STRIP) {
            m_left = renderPiece(device, target);
            m_right = m_middle = QPixmap();
        } else {
            m_left =
                renderPiece(device, QRect(target.left(), target.top(), reach, target.height()));
            m_right = renderPiece(
                device, QRect(target.right() + 1 - reach, target.top(), reach, target.height()));
            m_middle = renderPiece(device, QRect(target.left() + reach + (middle - STRIP) / 2,
                                                 target.top(), STRIP, target.height()));
        }
    }
    // Without a world transform the painter still scales by the device's pixel ratio.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    painter->save();
    painter->setWorldTransform(QTransform());
    auto copy = [&](QPixmap& piece, int x, int width) {
        piece.setDevicePixelRatio(ratio);
        painter->drawPixmap(QPointF(x, target.top()) / ratio, piece,
                            QRectF(0, 0, width, piece.height()));
    };
    copy(m_left, target.left(), m_left.width());
    if (!m_middle.isNull()) {
        const int right = target.right() + 1 - m_right.width();
        for (int x = target.left() + m_left.width(); x < right; x += STRIP)
            copy(m_middle, x, qMin(STRIP, right - x));
        copy(m_right, right, m_right.width());
    }
    painter->restore();
}
