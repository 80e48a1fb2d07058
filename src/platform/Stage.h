#pragma once

#include <QGraphicsView>

class QGraphicsItem;

// The window: a view of a fixed design surface, scaled by the smaller of the window's width and
// height over the surface's so that it keeps its proportions at every window shape, and
// centred; the rest of the window shows the scene around the surface. Kept so whenever the
// window is resized.
class Stage : public QGraphicsView {
    Q_OBJECT
public:
    explicit Stage(QSizeF surface, QWidget* parent = nullptr);
    // The window that shows an item, or null while the item is in no window's scene.
    static Stage* of(const QGraphicsItem* item);

    QSizeF surface() const { return m_surface; }

    // The surface's root item: the shell lives here.
    void setRoot(QGraphicsItem* root);
    QGraphicsItem* root() const { return m_root; }

    bool hasPainted() const { return m_painted; }
    // Window pixels per surface unit, the same across and down.
    qreal scale() const { return scaleFor(size()); }
    // The whole window in surface units: the surface and the margins around it.
    QRectF visibleArea() const { return visibleAreaFor(size()); }
    // Surface units to window pixels for a window of this size: the scale, then the surface
    // centred, on whole pixels.
    QTransform surfaceTransform(QSize window) const;
    qreal scaleFor(QSize window) const;
    QRectF visibleAreaFor(QSize window) const;

signals:
    void resized(QSize size);
    void firstFramePainted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void fit();
    QSizeF m_surface;
    QGraphicsItem* m_root = nullptr;
    bool m_painted = false;
};
