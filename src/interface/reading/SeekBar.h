#pragma once

#include "platform/Node.h"

class Recitation;

namespace Reading {

class SeekFill;

// The seek bar: a tap seeks the recording to that point at once, on the press.
class SeekBar : public Node {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 420;
    static constexpr qreal HEIGHT = 36;

    explicit SeekBar(Recitation& player);

    void init() override;
    void activate() override;
    void deactivate() override;
    bool isOn() const { return m_on; }
    SeekFill* sld() const { return m_sld; }
    // A seek to `ms` from the start, as a tap at its place on the bar would; false while off.
    bool seekToTime(qint64 ms);
    qint64 position() const;
    qint64 duration() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void seekTo(QPointF pos);
    Recitation& m_player;
    SeekFill* m_sld = nullptr;
    bool m_on = false;
};

} // namespace Reading
