#include "interface/reading/SeekFill.h"

#include "interface/reading/SeekBar.h"
#include "services/Recitation.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace Reading {

SeekFill::SeekFill(Recitation& player)
    : Node(QStringLiteral("sld"))
    , WID(static_cast<int>(SeekBar::WIDTH))
    , m_player(player) {
    setFlag(ItemHasNoContents, false);
    setSize({SeekBar::WIDTH, HEIGHT});
    m_timer = new QTimer(this);
    m_timer->setInterval(REFRESH_MS);
    connect(m_timer, &QTimer::timeout, this, &SeekFill::refresh);
}

void SeekFill::init() {
    setFill(0);
}

void SeekFill::activate() {
    m_on = true;
    follow();
}

void SeekFill::deactivate() {
    m_on = false;
    m_timer->stop();
}

void SeekFill::follow() {
    if (m_on && opacity() == 1 && !m_timer->isActive())
        m_timer->start();
}

bool SeekFill::isRefreshing() const {
    return m_timer->isActive();
}

void SeekFill::setPosition(double width) {
    // Also rejects NaN and infinity, the values of an unknown duration.
    if (!(width >= 0 && width <= WID))
        return;
    setFill(std::floor(width));
}

void SeekFill::refresh() {
    // Nothing sounds (the end, a pause, a recording let go): nothing to follow until it does.
    if (!m_player.isPlaying()) {
        m_timer->stop();
        return;
    }
    const auto duration = static_cast<double>(m_player.duration());
    const double width = WID * static_cast<double>(m_player.position()) / duration;
    // Forward only: the position read between two recordings, or an early clock report, is no
    // reason to move back; a seek or a page change puts the fill back itself.
    if (width >= 0 && width <= WID && std::floor(width) > m_fill)
        setFill(std::floor(width));
}

void SeekFill::brighten() {
    if (opacity() == 1)
        return;
    setOpacity(1);
    follow();
}

void SeekFill::dim() {
    if (opacity() == 0.5)
        return;
    setOpacity(0.5);
    m_timer->stop();
}

void SeekFill::setFill(qreal width) {
    if (width == m_fill)
        return;
    m_fill = width;
    repaint();
}

QRectF SeekFill::boundingRect() const {
    // The knob stands out of the fill's box.
    return QRectF(-8, -6, WID + 16, HEIGHT + 12);
}

void SeekFill::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_fill > 0) {
        QLinearGradient gold(0, 0, 0, HEIGHT);
        gold.setColorAt(0, QColor(0xf0, 0xd8, 0x90));
        gold.setColorAt(1, QColor(0xb8, 0x95, 0x4a));
        painter->setPen(Qt::NoPen);
        painter->setBrush(gold);
        painter->drawRoundedRect(QRectF(0, 0, qMax<qreal>(m_fill, HEIGHT), HEIGHT), HEIGHT / 2,
                                 HEIGHT / 2);
    }
    painter->setPen(QPen(QColor(0xf3, 0xe9, 0xd2), 2));
    painter->setBrush(QColor(0x0f, 0x3d, 0x3a));
    painter->drawEllipse(QPointF(m_fill, HEIGHT / 2), 8, 8);
}

} // namespace Reading
