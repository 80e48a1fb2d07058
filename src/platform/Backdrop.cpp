#include "platform/Backdrop.h"

#include "platform/PictureCopy.h"
#include "platform/SvgArt.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {
// Bands of rows kept on the painting thread, as PictureCopy's.
constexpr int BAND_ROWS = PictureCopy::BAND_ROWS;
// The narrowest stretch of alike columns worth laying from a strip, and the strip's width.
constexpr int MIN_ALIKE = 128;
constexpr int STRIP = 64;

// Whether every pixel of `rect` in `image` has the alpha `alpha` (0 or 255).
bool allAlpha(const QImage& image, const QRect& rect, int alpha) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qAlpha(line[x]) != alpha)
                return false;
    }
    return true;
}
} // namespace

bool Backdrop::Look::operator==(const Look& other) const {
    return scene == other.scene && qFuzzyCompare(opacity, other.opacity) &&
           visible == other.visible;
}

Backdrop::Backdrop(QSizeF size, QGraphicsItem* parent)
    : Node(QString(), parent) {
    setFlag(ItemHasNoContents, false);
    setFlag(ItemUsesExtendedStyleOption);
    setSize(size);
}

Backdrop::Look Backdrop::lookOf(const SvgArt* piece) {
    return {piece->sceneTransform(), piece->effectiveOpacity(), piece->isVisible()};
}

void Backdrop::compose(const QList<SvgArt*>& pieces) {
    release();
    for (SvgArt* piece : pieces) {
        m_pieces << piece;
        piece->setFlag(ItemHasNoContents, true);
        // A piece that changes asks for the picture to be composed again.
        for (auto changed : {&QGraphicsObject::xChanged, &QGraphicsObject::yChanged,
                             &QGraphicsObject::opacityChanged, &QGraphicsObject::visibleChanged})
            connect(piece, changed, this, [this] { repaint(); });
    }
    m_rendered = false;
    repaint();
}

void Backdrop::release() {
    for (const QPointer<SvgArt>& piece : std::as_const(m_pieces)) {
        if (!piece)
            continue;
        disconnect(piece, nullptr, this, nullptr);
        piece->setFlag(ItemHasNoContents, false);
        piece->repaint();
    }
    m_pieces.clear();
    m_looks.clear();
    m_tiles.clear();
    m_bands.clear();
    m_opaque = false;
    m_rendered = false;
}

bool Backdrop::stale(const QTransform& device) const {
    if (!m_rendered || device != m_device || m_looks.size() != size_t(m_pieces.size()))
        return true;
    for (int i = 0; i < m_pieces.size(); ++i) {
        const SvgArt* piece = m_pieces[i];
        if (!piece || !(lookOf(piece) == m_looks[size_t(i)]))
            return true;
    }
    return false;
}

void Backdrop::render(const QTransform& device) {
    m_device = device;
    m_rendered = true;
    m_looks.clear();
    m_tiles.clear();
    m_bands.clear();
    m_opaque = false;
    // The scene as the backdrop's painter sees it, in device pixels.
    const QTransform view = sceneTransform().inverted() * device;
    QList<SvgArt*> shown;
    for (const QPointer<SvgArt>& piece : std::as_const(m_pieces)) {
        m_looks.push_back(piece ? lookOf(piece) : Look{});
        if (piece && piece->isVisible())
            shown << piece;
    }
    if (shown.isEmpty())
        return;
    composeTiles(view, shown);
    // The pieces draw nothing while composed: their own pictures would only take memory.
    for (SvgArt* piece : std::as_const(shown))
        piece->dropCache();
}

void Backdrop::composeTiles(const QTransform& view, const QList<SvgArt*>& shown) {
    // A piece drawn as the view draws it, to the same pixels, into `image` at `corner`.
    const auto draw = [&view](QImage& image, QPoint corner, SvgArt* piece) {
        QPainter painter(&image);
        painter.setWorldTransform(piece->sceneTransform() * view *
                                  QTransform::fromTranslate(-corner.x(), -corner.y()));
        painter.setOpacity(piece->effectiveOpacity());
        piece->paint(&painter, nullptr, nullptr);
    };
    const auto boxOf = [&view](SvgArt* piece) {
        return view.mapRect(piece->sceneBoundingRect()).toAlignedRect();
    };
    // Art over a first piece that covers it all is one opaque picture: drawn in the same order
    // onto it, every pixel comes out as it does on the window, and is copied, not blended.
    const QRect cover = boxOf(shown.first());
    QImage whole(cover.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    draw(whole, cover.topLeft(), shown.first());
    bool inside = true;
    for (SvgArt* piece : std::as_const(shown))
        inside = inside && cover.contains(boxOf(piece));
    if (inside && allAlpha(whole, whole.rect(), 255)) {
        for (int i = 1; i < shown.size(); ++i)
            draw(whole, cover.topLeft(), shown[i]);
        whole.reinterpretAsFormat(QImage::Format_RGB32);
        findBands(whole);
        m_tiles.emplace_back(cover.topLeft(), QPixmap::fromImage(std::move(whole)));
        m_opaque = true;
        return;
    }
    // Otherwise each piece keeps its own blend, in runs of tiles that hold ink: a frame over
    // content is mostly clear inside.
    for (SvgArt* piece : std::as_const(shown)) {
        const QRect box = boxOf(piece);
        if (box.isEmpty())
            continue;
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        draw(image, box.topLeft(), piece);
        for (const QRect& run : SvgArt::inkTiles(image))
            m_tiles.emplace_back(box.topLeft() + run.topLeft(),
                                 QPixmap::fromImage(image.copy(run)));
    }
}

void Backdrop::findBands(const QImage& picture) {
    std::vector<char> alike(size_t(picture.width()));
    for (int top = 0; top < picture.height(); top += BAND_ROWS) {
        Band band{QRect(0, top, picture.width(), qMin(BAND_ROWS, picture.height() - top)), {}, {}};
        // alike[x]: column x equals column x - 1 on every row of the band.
        std::fill(alike.begin(), alike.end(), 1);
        for (int y = band.rows.top(); y <= band.rows.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 1; x < picture.width(); ++x)
                alike[size_t(x)] &= line[x] == line[x - 1];
        }
        // The longest stretch; its first column starts it.
        int best = 0, bestStart = 0;
        for (int x = 1, start = 0; x <= picture.width(); ++x) {
            if (x < picture.width() && alike[size_t(x)])
                continue;
            if (x - start > best) {
                best = x - start;
                bestStart = start;
            }
            start = x;
        }
        if (best >= MIN_ALIKE) {
            band.alike = QRect(bestStart, top, best, band.rows.height());
            band.strip = QBrush(
                QPixmap::fromImage(picture.copy(QRect(bestStart, top, STRIP, band.rows.height()))));
        }
        m_bands.push_back(std::move(band));
    }
}

void Backdrop::paintOpaque(QPainter* painter, const QRect& exposed, qreal ratio) {
    auto& [corner, picture] = m_tiles.front();
    picture.setDevicePixelRatio(ratio);
    const auto copy = [&](const QRect& part) {
        if (!part.isEmpty() && part.translated(corner).intersects(exposed))
            PictureCopy::draw(painter, QPointF(corner + part.topLeft()) / ratio, picture, part);
    };
    for (const Band& band : m_bands) {
        if (!band.rows.translated(corner).intersects(exposed))
            continue;
        // A strip's brush tiles in device pixels only at a ratio of 1.
        if (band.alike.isEmpty() || ratio != 1) {
            copy(band.rows);
            continue;
        }
        copy(QRect(band.rows.topLeft(), QPoint(band.alike.left() - 1, band.rows.bottom())));
        const QRect alike = band.alike.translated(corner) & exposed;
        if (!alike.isEmpty()) {
            painter->setBrushOrigin(corner + band.alike.topLeft());
            painter->fillRect(alike, band.strip);
        }
        copy(QRect(QPoint(band.alike.right() + 1, band.rows.top()), band.rows.bottomRight()));
    }
}

bool Backdrop::covers(const QRectF& sceneRect, const QTransform& sceneToDevice) const {
    if (!m_opaque || !isVisible() || effectiveOpacity() < 1 || flags() & ItemHasNoContents)
        return false;
    // A clipping parent may cut the copy short of the rectangle.
    for (const QGraphicsItem* parent = parentItem(); parent; parent = parent->parentItem()) {
        if (parent->flags() & ItemClipsChildrenToShape &&
            !parent->shape().contains(parent->mapRectFromScene(sceneRect)))
            return false;
    }
    const QTransform device = sceneTransform() * sceneToDevice;
    if (stale(device))
        return false;
    const auto& [corner, picture] = m_tiles.front();
    return QRect(corner, picture.size()).contains(sceneToDevice.mapRect(sceneRect).toAlignedRect());
}

void Backdrop::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    if (m_pieces.isEmpty())
        return;
    const QTransform device = painter->deviceTransform();
    if (stale(device))
        render(device);
    if (m_tiles.empty())
        return;
    // Copied pixel for pixel, as the pieces copy their own cached pictures.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    painter->save();
    painter->setWorldTransform(QTransform());
    // The view repaints a frame's changed box alone: tiles outside it are not even handed on.
    const QRect exposed = option ? device.mapRect(option->exposedRect).toAlignedRect() : QRect();
    if (m_opaque && option) {
        paintOpaque(painter, exposed, ratio);
        painter->restore();
        return;
    }
    for (auto& [corner, tile] : m_tiles) {
        if (option && !exposed.intersects(QRect(corner, tile.size())))
            continue;
        tile.setDevicePixelRatio(ratio);
        PictureCopy::draw(painter, QPointF(corner) / ratio, tile);
    }
    painter->restore();
}
