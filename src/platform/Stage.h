#pragma once

#include <QGraphicsView>

class QGraphicsItem;

// The window: a view of the 600 x 1000 design surface stretched to the window's size, by
// width/600 across and height/1000 down, again whenever the window is resized.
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
    qreal scaleX() const { return width() / DESIGN_W; }
    qreal scaleY() const { return height() / DESIGN_H; }
    // Vertical factor that keeps text in proportion under the unequal stretch.
    qreal textScaleY() const { return scaleX() / scaleY(); }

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
