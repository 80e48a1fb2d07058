#pragma once

#include <QGraphicsView>

class QGraphicsItem;

// The window: a view of the 600 x 1000 design surface, scaled by the smaller of width/600 and
// height/1000 so that it keeps its proportions at every window shape, and centred; the rest of
// the window shows the scene around the surface. Kept so whenever the window is resized.
class Stage : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr qreal DESIGN_W = 600;
    static constexpr qreal DESIGN_H = 1000;

    explicit Stage(QWidget* parent = nullptr);
    static Stage* instance();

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
    static QTransform surfaceTransform(QSize window);
    static qreal scaleFor(QSize window);
    static QRectF visibleAreaFor(QSize window);

signals:
    void resized(QSize size);
    void firstFramePainted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void fit();
    QGraphicsItem* m_root = nullptr;
    bool m_painted = false;
};
