#pragma once

#include "platform/Node.h"

#include <QPixmap>
#include <QRect>
#include <QTransform>
#include <QVector>

class QSvgRenderer;

// A piece of vector artwork from the app's resources (":/art/<file>.svg"), drawn into its box.
// Renderers are shared per file; the drawing is cached at device resolution so it stays sharp
// at the window's scale, and is drawn again only when its scale changes.
class SvgArt : public Node {
    Q_OBJECT
public:
    SvgArt(const QString& file, QSizeF size, QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    QString file() const { return m_file; }
    static QSvgRenderer* renderer(const QString& file);

    // Draws the cached pictures of every artwork below `root` for the stage as it stands, so
    // that a screen's first frame finds them ready (e.g. while its data is being read).
    static void prerender(QGraphicsItem* root);
    // Lets the cached picture go while something else draws this art (a backdrop that has
    // composed it); the next paint draws it again.
    void dropCache();
    // The parts of `image` that hold ink, as runs of 32-pixel tiles along bands of tile rows.
    static QVector<QRect> inkTiles(const QImage& image);

private:
    void renderCache(const QTransform& device);
    // The cached picture for `device`, drawn when there is none for its scale.
    void ensureCache(const QTransform& device);

    QString m_file;
    QSvgRenderer* m_renderer = nullptr;
    QPixmap m_cache;
    QVector<QRect> m_inkTiles; // the parts of m_cache that hold ink, in its pixels
    QTransform m_cacheScale;   // the device transform the cache was drawn for, without translation
    QPointF m_cacheOffset;     // the item's origin within the cache, in device pixels
    QTransform m_cacheDevice;  // the whole device transform the cache was drawn for
    bool m_cached = false;
    bool m_dropped = false; // let go by dropCache(); drawn again for m_cacheDevice
};
