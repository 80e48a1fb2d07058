#include "interface/shell/Ground.h"

#include "platform/Backdrop.h"
#include "platform/PictureCopy.h"
#include "platform/Stage.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

Ground::Ground()
    : Node(QStringLiteral("ground")) {
    setSize({600, 1000});
    m_area = QRectF(QPointF(), size());
    setFlag(ItemHasNoContents, false);
    setFlag(ItemUsesExtendedStyleOption);
}

void Ground::follow(Stage* stage) {
    setArea(stage->visibleArea());
    connect(stage, &Stage::resized, this, [this, stage] { setArea(stage->visibleArea()); });
}

void Ground::setArea(const QRectF& area) {
    const QRectF next = area | QRectF(QPointF(), size());
    if (next == m_area)
        return;
    prepareGeometryChange();
    m_area = next;
}

void Ground::setSurfaceCovered(bool covered) {
    if (covered == m_covered)
        return;
    m_covered = covered;
    repaint();
}

void Ground::addCover(const Backdrop* cover) {
    m_covers.removeAll(nullptr);
    if (cover && !m_covers.contains(cover))
        m_covers << cover;
}

bool Ground::hiddenByCover(const QRectF& rect, const QTransform& device) {
    const QRectF sceneRect = mapRectToScene(rect);
    const QTransform sceneToDevice = sceneTransform().inverted() * device;
    for (const QPointer<const Backdrop>& cover : std::as_const(m_covers)) {
        if (cover && cover->covers(sceneRect, sceneToDevice))
            return true;
    }
    return false;
}

void Ground::paintPaper(QPainter* painter, const QRectF& rect) {
    // Warm paper, a shade darker towards the foot.
    QLinearGradient paper(0, 0, 0, 1000);
    paper.setColorAt(0, QColor(0xf5, 0xec, 0xd7));
    paper.setColorAt(1, QColor(0xe8, 0xda, 0xbb));
    painter->fillRect(rect, paper);
}

void Ground::paintGround(QPainter* painter) const {
    paintPaper(painter, QRectF(QPointF(), size()));
    // A thin gold rule frames the surface.
    painter->setRenderHint(QPainter::Antialiasing);
    QPen rule(QColor(0xc9, 0xa5, 0x5a, 150));
    rule.setWidthF(2);
    rule.setCosmetic(false);
    painter->setPen(rule);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(12, 12, 576, 976));
}

void Ground::paintShadow(QPainter* painter, const QRectF& surface) const {
    // A soft shade on the paper where it meets the surface, as under a page laid on it.
    constexpr qreal REACH = 18;
    const auto shade = [&](QPointF edge, QPointF outward, const QRectF& band) {
        QLinearGradient g(edge, edge + outward * REACH);
        g.setColorAt(0, QColor(0x5a, 0x46, 0x24, 70));
        g.setColorAt(1, QColor(0x5a, 0x46, 0x24, 0));
        painter->fillRect(band & m_area, g);
    };
    const qreal w = surface.width();
    const qreal h = surface.height();
    if (m_area.left() < surface.left())
        shade(surface.topLeft(), {-1, 0}, QRectF(surface.left() - REACH, surface.top(), REACH, h));
    if (m_area.right() > surface.right())
        shade(surface.topRight(), {1, 0}, QRectF(surface.right(), surface.top(), REACH, h));
    if (m_area.top() < surface.top())
        shade(surface.topLeft(), {0, -1}, QRectF(surface.left(), surface.top() - REACH, w, REACH));
    if (m_area.bottom() > surface.bottom())
        shade(surface.bottomLeft(), {0, 1}, QRectF(surface.left(), surface.bottom(), w, REACH));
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

void Ground::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    // Around the surface the paper's gradient runs on unframed: down the sides, and in its end
    // colours above and below.
    const QRectF surface(QPointF(), size());
    if (m_area != surface) {
        const QRectF& a = m_area;
        paintPaper(painter, QRectF(QPointF(a.left(), a.top()), QPointF(a.right(), surface.top())));
        paintPaper(painter,
                   QRectF(QPointF(a.left(), surface.bottom()), QPointF(a.right(), a.bottom())));
        paintPaper(painter, QRectF(QPointF(a.left(), surface.top()), surface.bottomLeft()));
        paintPaper(painter, QRectF(surface.topRight(), QPointF(a.right(), surface.bottom())));
        paintShadow(painter, surface);
    }
    // A scrolled list repaints its box each frame, all of it under a screen's opaque backdrop.
    const QRectF repainted = option ? option->exposedRect & surface : surface;
    if (!m_covered && !repainted.isEmpty() && !hiddenByCover(repainted, painter->deviceTransform()))
        paintSurface(painter);
}

void Ground::paintSurface(QPainter* painter) {
    // The ground lies under every pixel of every frame, and its gradient and antialiased rule
    // cost more to draw than the rest of a screen. So it is drawn once per window size, in
    // opaque pieces that are copied without blending: the two edges that carry the rule's
    // sides, and one strip of the middle, whose columns are all alike, laid side by side.
    const QTransform device = painter->deviceTransform();
    if (device.isRotating() || device.m12() != 0 || device.m21() != 0) {
        paintGround(painter);
        return;
    }
    const QRect target = device.mapRect(QRectF(QPointF(), size())).toAlignedRect();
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
        PictureCopy::draw(painter, QPointF(x, target.top()) / ratio, piece,
                          QRect(0, 0, width, piece.height()));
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
