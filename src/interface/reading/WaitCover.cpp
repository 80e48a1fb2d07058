/*
 * Builds a translucent cover with a ring and a line asking to wait, one layer for each of two
 * languages. Both layers are made in the constructor, which also picks the one to show from the
 * settings. After that, show() and hide() only change visibility.
 */
#include "interface/reading/WaitCover.h"

#include "interface/reading/TextBoard.h"
#include "platform/FontRegistry.h"
#include "platform/SvgArt.h"
#include "services/Language.h"
#include "services/Settings.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace Reading {

namespace {
// The ring and the label are children of the veil, so the returned item carries the whole layer.
QGraphicsItem* layer(const QString& text, const QString& family, qreal size) {
    auto* veil = new QGraphicsRectItem(QRectF(QPointF(0, 0), TextBoard::SIZE));
    veil->setPen(Qt::NoPen);
    veil->setBrush(QColor(0xf3, 0xe9, 0xd2, 150));
    auto* ring = new SvgArt(QStringLiteral("shw_wait.svg"), {96, 96}, veil);
    ring->setPos((TextBoard::SIZE.width() - 96) / 2, 300);
    auto* label = new QGraphicsSimpleTextItem(text, veil);
    label->setFont(FontRegistry::font(family, size));
    label->setBrush(QColor(0x66, 0, 0));
    // Centring uses the measured width of the label, so its font has to be set before this.
    label->setPos((TextBoard::SIZE.width() - label->boundingRect().width()) / 2, 410);
    return veil;
}
} // namespace

WaitCover::WaitCover(const Settings& settings)
    : Node(QStringLiteral("wait")) {
    setSize(TextBoard::SIZE);
    addState(Language::FA, layer(QStringLiteral("لطفاً صبر کنید"), QStringLiteral("B Homa"), 30));
    addState(Language::EN,
             layer(QStringLiteral("Please wait"), QStringLiteral("Franklin Gothic Medium"), 24));
    // A setting other than English gets the Persian layer, so the state names one that exists.
    setState(settings.language == Language::EN ? Language::EN : Language::FA);
    setVisible(false);
}

void WaitCover::show() {
    setVisible(true);
}

void WaitCover::hide() {
    setVisible(false);
}

} // namespace Reading
