#pragma once

#include "platform/Node.h"

class Recitation;
class QPropertyAnimation;
class QTimer;

namespace Reading {

// The seek bar's progress fill. While on, it follows the recording's position once a second.
class SeekFill : public Node {
    Q_OBJECT
    Q_PROPERTY(qreal fill READ fill WRITE setFill)
public:
    static constexpr qreal TOP = 13;
    static constexpr qreal HEIGHT = 10;
    static constexpr int REFRESH_MS = 1000;
    static constexpr int MOVE_MS = 750;

    explicit SeekFill(Recitation& player);

    // Full width as laid out.
    const int WID;

    void init() override;
    void activate() override;
    void deactivate() override;
    // Moves the fill to `width` when it lies within 0..WID; anything else is ignored.
    void setPosition(double width);
    // Remote play and pause: full or dimmed look, refresh on or off.
    Q_INVOKABLE void brighten();
    Q_INVOKABLE void dim();

    qreal fill() const { return m_fill; }
    void setFill(qreal width);
    // Where the fill is heading.
    qreal target() const { return m_target; }
    bool isRefreshing() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void refresh();
    Recitation& m_player;
    qreal m_fill = 0;
    qreal m_target = 0;
    QTimer* m_timer = nullptr;
    QPropertyAnimation* m_move = nullptr;
};

} // namespace Reading
