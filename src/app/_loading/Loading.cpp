#include "app/_loading/Loading.h"

#include "app/Ground.h"
#include "ast/Stn.h"
#include "platform/FontRegistry.h"

#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
QGraphicsItem* label(const QString& text, const QString& family, qreal size) {
    // The font before the text: laid out in the default font first, the text would have the
    // system's fonts searched for its script.
    auto* item = new QGraphicsSimpleTextItem();
    item->setFont(FontRegistry::font(family, size));
    item->setText(text);
    item->setBrush(QColor(0x66, 0, 0));
    const QRectF r = item->boundingRect();
    item->setPos((600 - r.width()) / 2, 600 - r.height() / 2);
    return item;
}

// An eight-pointed star of the given outer radius, centred on the origin.
QPainterPath star(qreal outer, qreal inner) {
    QPainterPath path;
    for (int i = 0; i < 16; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = qDegreesToRadians(i * 22.5 - 90);
        const QPointF p(r * qCos(a), r * qSin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}
} // namespace

Loading::Loading()
    : Node(QStringLiteral("loading")) {
    setSize({600, 1000});
    setFlag(ItemHasNoContents, false);
    // Covers the screen being built, so presses must not reach it.
    setTouchable(true);
}

void Loading::show() {
    const QString lng =
        Stn::lng == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("fa");
    // Each language's words are made the first time they are shown: the start, which needs one
    // face only, does not wait for the other.
    if (!stateLayer(lng)) {
        addState(
            lng,
            lng == QLatin1String("en")
                ? label(QStringLiteral("Loading…"), QStringLiteral("Franklin Gothic Medium"), 32)
                : label(QStringLiteral("در حال بارگذاری…"), QStringLiteral("B Homa"), 40));
    }
    setState(lng);
    setVisible(true);
}

void Loading::hide() {
    setVisible(false);
}

void Loading::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    Ground::paintPaper(painter, boundingRect());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->save();
    painter->translate(300, 450);
    // A gold rosette: a filled star inside an outlined one, with a deep red heart.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xd8, 0xb8, 0x6a, 70));
    painter->drawPath(star(92, 64));
    QPen gold(QColor(0xb8, 0x93, 0x3f));
    gold.setWidthF(3);
    painter->setPen(gold);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(star(92, 64));
    painter->rotate(22.5);
    painter->drawPath(star(62, 44));
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0x66, 0, 0));
    painter->drawEllipse(QPointF(0, 0), 14, 14);
    painter->restore();
}
