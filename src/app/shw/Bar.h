#pragma once

#include "platform/Node.h"

class AudPlayer;

namespace shw {

class Sld;

// The seek bar: a tap seeks the recording to that point at once, on the press.
class Bar : public Node {
    Q_OBJECT
public:
    static constexpr qreal WIDTH = 420;
    static constexpr qreal HEIGHT = 36;

    explicit Bar(AudPlayer& player);

    void init() override;
    void activate() override;
    void deactivate() override;
    bool isOn() const { return m_on; }
    Sld* sld() const { return m_sld; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    void seekTo(QPointF pos);
    AudPlayer& m_player;
    Sld* m_sld = nullptr;
    bool m_on = false;
};

} // namespace shw
