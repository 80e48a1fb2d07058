#pragma once

#include "platform/Node.h"

namespace shw {

// The seek bar: a tap seeks the recording to that point at once, on the press.
class Bar : public Node {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 420;
    static constexpr qreal HEIGHT = 36;

    Bar();

    void init() override;
    void activate() override;
    void deactivate() override;
    bool isOn() const { return m_on; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void seekTo(QPointF pos);
    bool m_on = false;
};

} // namespace shw
