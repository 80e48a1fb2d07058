/*
 * Turns a press on the bar into a jump in the recording and draws the track under the fill.
 * seekTo() and seekToTime() both place the fill first and then ask the player to seek, and both do
 * nothing outside activate() and deactivate(), which switch the child fill as well. Position and
 * duration are read from the player at each call, not kept here.
 */
#include "interface/reading/SeekBar.h"

#include "interface/reading/SeekFill.h"
#include "services/Recitation.h"

#include <QPainter>

#include <cmath>

namespace Reading {

SeekBar::SeekBar(Recitation& player)
    : Node(QStringLiteral("bar"))
    , m_player(player) {
    setSize({WIDTH, HEIGHT});
    // paint() draws the track itself, and Qt does not paint an item that has this flag set.
    setFlag(ItemHasNoContents, false);
    m_sld = add(new SeekFill(player), QStringLiteral("sld"), {0, SeekFill::TOP});
    connect(this, &Node::pressed, this, &SeekBar::seekTo);
}

void SeekBar::init() {
    setHandCursor(true);
    setTouchable(true);
    m_sld->init();
}

void SeekBar::activate() {
    m_on = true;
    m_sld->activate();
}

void SeekBar::deactivate() {
    m_on = false;
    m_sld->deactivate();
}

void SeekBar::seekTo(QPointF pos) {
    if (!m_on)
        return;
    // Fill and sound share the cut fraction: x = 100 of 420 gives 0.238, so the fill is asked for
    // 99.96 and setPosition() floors it to 99.
    const qreal width = size().width();
    // Three decimals, further digits dropped.
    const double f = std::floor(qBound<qreal>(0, pos.x(), width) * 1000 / width) / 1000;
    m_sld->setPosition(width * f);
    m_player.seek(static_cast<qint64>(static_cast<double>(m_player.duration()) * f));
}

bool SeekBar::seekToTime(qint64 ms) {
    const qint64 length = m_player.duration();
    if (!m_on || length <= 0)
        return false;
    ms = qBound<qint64>(0, ms, length);
    // The check above has ruled out a length of 0, so this division has a result.
    m_sld->setPosition(size().width() * double(ms) / double(length));
    m_player.seek(ms);
    return true;
}

qint64 SeekBar::position() const {
    return m_player.position();
}

qint64 SeekBar::duration() const {
    return m_player.duration();
}

void SeekBar::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, SeekFill::TOP, WIDTH, SeekFill::HEIGHT);
    painter->setPen(QPen(QColor(0xb8, 0x95, 0x4a), 1.2));
    painter->setBrush(QColor(0xe4, 0xd5, 0xb0));
    painter->drawRoundedRect(track, SeekFill::HEIGHT / 2, SeekFill::HEIGHT / 2);
}

} // namespace Reading
