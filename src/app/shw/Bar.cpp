/*
 * Draws the track of the seek bar and turns a press on it into a seek. init() makes the bar
 * touchable once; whether a press counts depends on m_on, which activate() and deactivate() switch
 * together with the slider.
 */
#include "app/shw/Bar.h"

#include "app/shw/Sld.h"
#include "ast/AudPlayer.h"

#include <QPainter>

#include <cmath>

namespace shw {

Bar::Bar(AudPlayer& player)
    : Node(QStringLiteral("bar"))
    , m_player(player) {
    setSize({WIDTH, HEIGHT});
    // Qt skips paint() for an item that has this flag set, so it must be off for the track to
    // appear.
    setFlag(ItemHasNoContents, false);
    m_sld = add(new Sld(player), QStringLiteral("sld"), {0, Sld::TOP});
    connect(this, &Node::pressed, this, &Bar::seekTo);
}

void Bar::init() {
    setHandCursor(true);
    setTouchable(true);
    m_sld->init();
}

void Bar::activate() {
    m_on = true;
    m_sld->activate();
}

void Bar::deactivate() {
    m_on = false;
    m_sld->deactivate();
}

// Moves the slider first, then seeks. A press at x = 100 on the 420 wide bar gives 0.238: the
// slider goes to 99.96, and a recording of 61234 ms is sought at 14573 ms. A position outside the
// bar counts as its nearer end.
void Bar::seekTo(QPointF pos) {
    if (!m_on)
        return;
    const qreal width = size().width();
    // Three decimals, further digits dropped.
    const double f = std::floor(qBound<qreal>(0, pos.x(), width) * 1000 / width) / 1000;
    m_sld->setPosition(width * f);
    m_player.seek(static_cast<qint64>(static_cast<double>(m_player.duration()) * f));
}

void Bar::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, Sld::TOP, WIDTH, Sld::HEIGHT);
    painter->setPen(QPen(QColor(0xb8, 0x95, 0x4a), 1.2));
    painter->setBrush(QColor(0xe4, 0xd5, 0xb0));
    painter->drawRoundedRect(track, Sld::HEIGHT / 2, Sld::HEIGHT / 2);
}

} // namespace shw
