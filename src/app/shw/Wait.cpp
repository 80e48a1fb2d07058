/*
 * Covers the text board with a translucent veil carrying a ring and a waiting message, built once
 * for each of two languages. The cover starts hidden, and its owner shows and hides it.
 */
#include "app/shw/Wait.h"

#include "app/shw/TxtBrd.h"
#include "ast/Lng.h"
#include "ast/Settings.h"
#include "platform/FontRegistry.h"
#include "platform/SvgArt.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace shw {

namespace {
// Ring and label are children of the veil, so returning the veil hands over the whole layer.
QGraphicsItem* layer(const QString& text, const QString& family, qreal size) {
    auto* veil = new QGraphicsRectItem(QRectF(QPointF(0, 0), TxtBrd::SIZE));
    veil->setPen(Qt::NoPen);
    veil->setBrush(QColor(0xf3, 0xe9, 0xd2, 150));
    auto* ring = new SvgArt(QStringLiteral("shw_wait.svg"), {96, 96}, veil);
    ring->setPos((TxtBrd::SIZE.width() - 96) / 2, 300);
    auto* label = new QGraphicsSimpleTextItem(text, veil);
    label->setFont(FontRegistry::font(family, size));
    label->setBrush(QColor(0x66, 0, 0));
    // Measured after the font is set: a label 200 wide starts at (560 - 200) / 2 = 180.
    label->setPos((TxtBrd::SIZE.width() - label->boundingRect().width()) / 2, 410);
    return veil;
}
} // namespace

Wait::Wait(const Settings& settings)
    : Node(QStringLiteral("wait")) {
    setSize(TxtBrd::SIZE);
    addState(Lng::FA, layer(QStringLiteral("لطفاً صبر کنید"), QStringLiteral("B Homa"), 30));
    addState(Lng::EN,
             layer(QStringLiteral("Please wait"), QStringLiteral("Franklin Gothic Medium"), 24));
    // Any language but EN falls back to FA; it is read only here.
    setState(settings.lng == Lng::EN ? Lng::EN : Lng::FA);
    setVisible(false);
}

void Wait::show() {
    setVisible(true);
}

void Wait::hide() {
    setVisible(false);
}

} // namespace shw
