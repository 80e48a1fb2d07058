/*
 * Draws a round key from strokes and fills instead of artwork and gives it a press, which
 * activate() and deactivate() switch. The state set by setOn() shows only in the ribbon icons,
 * whose shape is filled while the key is on.
 */
#include "interface/shared/RoundKey.h"

#include "interface/shared/PanelArt.h"
#include "platform/Accessible.h"
#include "platform/PressAction.h"

#include <QPainter>
#include <QPainterPath>

RoundKey::RoundKey(const QString& name, Icon icon, std::function<void()> action)
    : m_icon(icon) {
    setObjectName(name);
    setSize({SIZE, SIZE});
    setTouchable(true);
    // It draws itself.
    setFlag(ItemHasNoContents, false);
    m_press = new PressAction(this, std::move(action));
    m_press->setShrinkLook(true, 0.85);
}

void RoundKey::setOn(bool on) {
    // An unchanged state returns early, which spares a repaint and a needless notice to
    // accessibility.
    if (m_on == on)
        return;
    m_on = on;
    repaint();
    // A key whose name tells its state reads anew.
    Accessible::nameChanged(this);
}

void RoundKey::activate() {
    m_press->activate();
}

void RoundKey::deactivate() {
    m_press->deactivate();
}

void RoundKey::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    // The outline's pen is 3 wide and reaches 1.5 beyond this circle, so the inset of 2 keeps it
    // inside the key's square.
    const QRectF disk(2, 2, SIZE - 4, SIZE - 4);
    painter->setPen(QPen(PanelArt::GOLD, 3));
    painter->setBrush(PanelArt::TEAL);
    painter->drawEllipse(disk);
    QPen line(PanelArt::PAPER, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(line);
    painter->setBrush(Qt::NoBrush);
    const qreal c = SIZE / 2;
    switch (m_icon) {
    case Magnifier:
        // The lens has its centre at c - 4 and a radius of 10, so its rim crosses the diagonal
        // near c + 3.1, just where the handle begins.
        painter->drawEllipse(QPointF(c - 4, c - 4), 10, 10);
        painter->drawLine(QPointF(c + 3.5, c + 3.5), QPointF(c + 13, c + 13));
        break;
    case Ribbon:
    case RibbonList: {
        // The ribbon is 18 wide: alone it spans c - 9 to c + 9, centred; with the list it ends at
        // c + 4, leaving a gap before the lines at c + 9.
        const qreal x = m_icon == Ribbon ? c - 9 : c - 14;
        QPainterPath ribbon;
        ribbon.moveTo(x, c - 14);
        ribbon.lineTo(x + 18, c - 14);
        ribbon.lineTo(x + 18, c + 14);
        // This point lies 8 above the two tails and cuts the notch between them.
        ribbon.lineTo(x + 9, c + 6);
        ribbon.lineTo(x, c + 14);
        ribbon.closeSubpath();
        painter->setBrush(m_on ? QBrush(PanelArt::GOLD) : QBrush(Qt::NoBrush));
        painter->drawPath(ribbon);
        if (m_icon == RibbonList) {
            // The three lines stand at c - 10, c - 1 and c + 8, within the ribbon's height.
            for (int i = 0; i < 3; ++i)
                painter->drawLine(QPointF(c + 9, c - 10 + i * 9), QPointF(c + 16, c - 10 + i * 9));
        }
        break;
    }
    }
}
