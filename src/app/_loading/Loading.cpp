#include "app/_loading/Loading.h"

#include "app/_loading/CoverWords.h"
#include "app/Ground.h"
#include "ast/Stn.h"
#include "platform/Log.h"

#include <QGraphicsPathItem>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QtMath>

namespace {
QGraphicsItem* words(const CoverWords::Words& w) {
    QPainterPath outline = CoverWords::stored(w.lng);
    if (outline.isEmpty()) {
        MLOG << "Error: no stored outline of the loading cover's words for " << w.lng
             << "; they are set in type";
        outline = CoverWords::shape(w);
    }
    auto* item = new QGraphicsPathItem(outline);
    item->setPen(Qt::NoPen);
    item->setBrush(QColor(0x66, 0, 0));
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
    // Each language's words are made the first time they are shown.
    if (!stateLayer(lng)) {
        for (const CoverWords::Words& w : CoverWords::all()) {
            if (w.lng == lng)
                addState(lng, words(w));
        }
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
