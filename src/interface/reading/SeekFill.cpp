#include "interface/reading/SeekFill.h"

#include "interface/reading/SeekBar.h"
#include "services/Recitation.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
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
    m_move = new QPropertyAnimation(this, "fill", this);
    m_move->setDuration(MOVE_MS);
}

void SeekFill::init() {
    m_move->stop();
    m_target = 0;
    setFill(0);
}

void SeekFill::activate() {
    m_timer->start();
}

void SeekFill::deactivate() {
    m_timer->stop();
}

bool SeekFill::isRefreshing() const {
    return m_timer->isActive();
}

void SeekFill::setPosition(double width) {
    // Also rejects NaN and infinity, the values of an unknown duration.
    if (!(width >= 0 && width <= WID))
        return;
    m_target = std::floor(width);
    m_move->stop();
    m_move->setStartValue(m_fill);
    m_move->setEndValue(m_target);
    m_move->start();
}

void SeekFill::refresh() {
    const auto duration = static_cast<double>(m_player.duration());
    setPosition(WID * static_cast<double>(m_player.position()) / duration);
}

void SeekFill::brighten() {
    if (opacity() == 1)
        return;
    setOpacity(1);
    m_timer->start();
}

void SeekFill::dim() {
    if (opacity() == 0.5)
        return;
    setOpacity(0.5);
    m_timer->stop();
}

void SeekFill::setFill(qreal width) {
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
