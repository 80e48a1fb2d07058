#include "platform/SvgArt.h"

#include "platform/Log.h"
#include "platform/PictureCopy.h"
#include "platform/Stage.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <map>
#include <memory>

namespace {
QTransform withoutTranslation(const QTransform& t) {
    return QTransform(t.m11(), t.m12(), t.m21(), t.m22(), 0, 0);
}

// The off-diagonal terms are normally 0, where the relative tolerance of qFuzzyCompare is no help,
// so their difference is tested against zero instead.
bool sameScale(const QTransform& a, const QTransform& b) {
    return qFuzzyCompare(a.m11(), b.m11()) && qFuzzyCompare(a.m22(), b.m22()) &&
           qFuzzyIsNull(a.m12() - b.m12()) && qFuzzyIsNull(a.m21() - b.m21());
}
} // namespace

QSvgRenderer* SvgArt::renderer(const QString& file) {
    // One parsed document per file for the whole run, freed at its end.
    static std::map<QString, std::unique_ptr<QSvgRenderer>> cache;
    // A new name gets a null entry, filled through this reference. An invalid renderer is kept
    // too, so its fault is logged once per name.
    std::unique_ptr<QSvgRenderer>& held = cache[file];
    if (held)
        return held.get();
    const QString path = file.startsWith(QLatin1Char(':')) ? file : QStringLiteral(":/art/") + file;
    held = std::make_unique<QSvgRenderer>(path);
    if (!held->isValid())
        MLOG << "Layout fault: no artwork " << path;
    return held.get();
}

SvgArt::SvgArt(const QString& file, QSizeF size, QGraphicsItem* parent)
    : Node(QString(), parent)
    , m_file(file)
    , m_renderer(renderer(file)) {
    setFlag(ItemHasNoContents, false);
    setSize(size);
}

void SvgArt::renderCache(const QTransform& device) {
    m_cacheScale = withoutTranslation(device);
    m_cacheDevice = device;
    m_cached = true;
    m_dropped = false;
    // Drawn where the item stands now, to the fraction of a pixel; later moves only shift the
    // copy by whole pixels.
    const QRect area = device.mapRect(boundingRect()).toAlignedRect();
    m_cacheOffset = device.map(QPointF()) - QPointF(area.topLeft());
    if (area.isEmpty()) {
        m_cache = QPixmap();
        return;
    }
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(device * QTransform::fromTranslate(-area.x(), -area.y()));
    m_renderer->render(&painter, boundingRect());
    painter.end();
    m_inkTiles = inkTiles(image);
    m_cache = QPixmap::fromImage(std::move(image));
}

QVector<QRect> SvgArt::inkTiles(const QImage& image) {
    // Bands of tile rows, each cut into runs of tiles that hold a pixel that is not wholly
    // transparent; a frame or an edge is mostly empty inside.
    constexpr int TILE = 32;
    const auto holdsInk = [&image](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = left; x < right; ++x) {
                if (qAlpha(line[x]) != 0)
                    return true;
            }
        }
        return false;
    };
    QVector<QRect> tiles;
    for (int top = 0; top < image.height(); top += TILE) {
        const int bottom = qMin(top + TILE, image.height());
        int runStart = -1;
        for (int left = 0; left < image.width(); left += TILE) {
            const bool ink = holdsInk(left, top, qMin(left + TILE, image.width()), bottom);
            if (ink && runStart < 0)
                runStart = left;
            if (!ink && runStart >= 0) {
                tiles << QRect(runStart, top, left - runStart, bottom - top);
                runStart = -1;
            }
        }
        // A run that reaches the picture's right edge.
        if (runStart >= 0)
            tiles << QRect(runStart, top, image.width() - runStart, bottom - top);
    }
    return tiles;
}

void SvgArt::dropCache() {
    m_inkTiles.clear();
    m_cache = QPixmap();
    m_cached = false;
    m_dropped = true;
}

void SvgArt::ensureCache(const QTransform& device) {
    if (m_cached && sameScale(device, m_cacheScale))
        return;
    // A dropped picture is drawn again as it was, at the fraction of a pixel it was first drawn
    // at, so that the art looks the same as if it had been kept.
    if (m_dropped && sameScale(device, m_cacheScale))
        renderCache(m_cacheDevice);
    else
        renderCache(device);
}

void SvgArt::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!m_renderer || !m_renderer->isValid())
        return;
    const QTransform device = painter->deviceTransform();
    if (device.isRotating()) {
        m_renderer->render(painter, boundingRect());
        return;
    }
    ensureCache(device);
    if (m_cache.isNull())
        return;
    // Copied pixel for pixel: without a world transform the painter still scales by the
    // device's pixel ratio.
    const QPointF origin = device.map(QPointF()) - m_cacheOffset;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    m_cache.setDevicePixelRatio(ratio);
    const QPointF corner = QPointF(std::round(origin.x()), std::round(origin.y())) / ratio;
    painter->save();
    painter->setWorldTransform(QTransform());
    // Only the parts that hold ink: copying a wholly transparent pixel changes nothing, and a
    // moving list under a frame's edge repaints the whole inside of the frame each frame.
    for (const QRect& tile : std::as_const(m_inkTiles))
        PictureCopy::draw(painter, corner + QPointF(tile.topLeft()) / ratio, m_cache, tile);
    painter->restore();
}

void SvgArt::prerender(QGraphicsItem* root) {
    const Stage* stage = Stage::of(root);
    if (!root || !stage)
        return;
    const qreal ratio = stage->devicePixelRatioF();
    const QTransform view = stage->viewportTransform();
    QList<QGraphicsItem*> items{root};
    while (!items.isEmpty()) {
        QGraphicsItem* item = items.takeLast();
        items.append(item->childItems());
        auto* art = dynamic_cast<SvgArt*>(item);
        if (!art || !art->m_renderer || !art->m_renderer->isValid())
            continue;
        const QTransform device = art->deviceTransform(view) * QTransform::fromScale(ratio, ratio);
        if (!device.isRotating())
            art->ensureCache(device);
    }
}
