#pragma once

#include "platform/Node.h"

class Recitation;
class QTimer;

namespace Reading {

// The seek bar's progress fill. While on and the recording sounds, it follows the position
// heard a few times a second, straight to it and never back; a tap, a move from the desktop or a
// page change puts it in place at once. Once nothing sounds it schedules nothing.
class SeekFill : public Node {
    Q_OBJECT
public:
    static constexpr qreal TOP = 13;
    static constexpr qreal HEIGHT = 10;
    static constexpr int REFRESH_MS = 100;

    explicit SeekFill(Recitation& player);

    // Full width as laid out.
    const int WID;

    void init() override;
    void activate() override;
    void deactivate() override;
    // Puts the fill at `width` when it lies within 0..WID, backwards too; anything else is
    // ignored.
    void setPosition(double width);
    // Follows the sound again, after it started or went on.
    void follow();
    // Remote play and pause: full or dimmed look, refresh on or off.
    Q_INVOKABLE void brighten();
    Q_INVOKABLE void dim();

    qreal fill() const { return m_fill; }
    void setFill(qreal width);
    // Where the fill stands (it moves without animation).
    qreal target() const { return m_fill; }
    bool isRefreshing() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void refresh();
    Recitation& m_player;
    qreal m_fill = 0;
    QTimer* m_timer = nullptr;
    bool m_on = false;
};

} // namespace Reading
