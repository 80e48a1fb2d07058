#include "app/_loading/Loading.h"

#include "ast/Stn.h"
#include "platform/FontRegistry.h"

#include <QGraphicsSimpleTextItem>
#include <QPainter>

namespace {
QGraphicsItem* label(const QString& text, const QString& family, qreal size) {
    auto* item = new QGraphicsSimpleTextItem(text);
    item->setFont(FontRegistry::font(family, size));
    item->setBrush(QColor(0xf3, 0xe9, 0xd2));
    const QRectF r = item->boundingRect();
    item->setPos((600 - r.width()) / 2, 560 - r.height() / 2);
    return item;
}
} // namespace

Loading::Loading()
    : Node(QStringLiteral("loading")) {
    setSize({600, 1000});
    // Covers the screen being built, so presses must not reach it.
    setTouchable(true);
    QGraphicsItem* fa = label(QStringLiteral("در حال بارگذاری…"), QStringLiteral("B Homa"), 34);
    QGraphicsItem* en =
        label(QStringLiteral("Loading…"), QStringLiteral("Franklin Gothic Medium"), 30);
    fa->setParentItem(this);
    en->setParentItem(this);
    addState(QStringLiteral("fa"), fa);
    addState(QStringLiteral("en"), en);
}

void Loading::show() {
    setState(Stn::lng == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("fa"));
    setVisible(true);
}

void Loading::hide() {
    setVisible(false);
}

void Loading::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(boundingRect(), QColor(0x0f, 0x3d, 0x3a));
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0xd8, 0xb8, 0x6a));
    pen.setWidthF(3);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // An eight-pointed star: two squares turned against each other.
    const QPointF c(300, 440);
    for (int turn = 0; turn < 2; ++turn) {
        painter->save();
        painter->translate(c);
        painter->rotate(turn * 45);
        painter->drawRect(QRectF(-46, -46, 92, 92));
        painter->restore();
    }
    painter->drawEllipse(c, 22, 22);
}
