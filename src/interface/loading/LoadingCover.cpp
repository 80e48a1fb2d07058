#include "interface/loading/LoadingCover.h"

#include "interface/loading/CoverWords.h"
#include "interface/shared/PartServices.h"
#include "interface/shell/Ground.h"
#include "platform/Log.h"
#include "platform/StartWorker.h"
#include "services/Settings.h"

#include <QGraphicsPathItem>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QtMath>

#include <cmath>

namespace {
QGraphicsItem* words(const CoverWords::Words& w) {
    QPainterPath outline = CoverWords::stored(w.language);
    if (outline.isEmpty()) {
        MLOG << "Error: no stored outline of the loading cover's words for " << w.language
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

// The rosette's extent on the surface, its outline's pen included.
const QRectF kRosetteBounds(300 - 96, 450 - 96, 192, 192);

// A gold rosette around (300, 450): a filled star inside an outlined one, with a deep red
// heart.
void drawRosette(QPainter* painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(300, 450);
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

bool sameScale(const QTransform& a, const QTransform& b) {
    return qFuzzyCompare(a.m11(), b.m11()) && qFuzzyCompare(a.m22(), b.m22()) &&
           qFuzzyIsNull(a.m12() - b.m12()) && qFuzzyIsNull(a.m21() - b.m21()) && !a.isRotating();
}
} // namespace

LoadingCover::LoadingCover()
    : Node(QStringLiteral("loading")) {
    setSize({600, 1000});
    setFlag(ItemHasNoContents, false);
    // Covers the screen being built, so presses must not reach it.
    setTouchable(true);
}

void LoadingCover::show() {
    const QString language = settingsOf(this).language == QLatin1String("en")
                                 ? QStringLiteral("en")
                                 : QStringLiteral("fa");
    // Each language's words are made the first time they are shown.
    if (!stateLayer(language)) {
        for (const CoverWords::Words& w : CoverWords::all()) {
            if (w.language == language)
                addState(language, words(w));
        }
    }
    setState(language);
    setVisible(true);
}

void LoadingCover::hide() {
    setVisible(false);
}

LoadingCover::Art LoadingCover::drawArt(const QTransform& device) {
    Art art;
    art.device = device;
    const QRect area = device.mapRect(kRosetteBounds).toAlignedRect();
    art.at = area.topLeft();
    art.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    art.image.fill(Qt::transparent);
    QPainter painter(&art.image);
    painter.setTransform(device * QTransform::fromTranslate(-area.x(), -area.y()));
    drawRosette(&painter);
    return art;
}

void LoadingCover::prerender(const QTransform& device) {
    if (!device.isRotating())
        m_art = StartWorker::run([device] { return drawArt(device); }).share();
}

bool LoadingCover::hasArt() const {
    return m_art.valid() && m_art.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void LoadingCover::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    Ground::paintPaper(painter, boundingRect());
    const QTransform device = painter->deviceTransform();
    // Never waited for: the worker may still be reading a slow font configuration. The drawn
    // rosette fits only the scale it was drawn at, and only whole-pixel shifts.
    if (hasArt() && sameScale(device, m_art.get().device)) {
        const Art& art = m_art.get();
        const QPointF shift = device.map(QPointF()) - art.device.map(QPointF());
        if (qFuzzyIsNull(shift.x() - std::round(shift.x())) &&
            qFuzzyIsNull(shift.y() - std::round(shift.y()))) {
            // Without a world transform the painter still scales by the pixel ratio.
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
            QImage image = art.image;
            image.setDevicePixelRatio(ratio);
            painter->save();
            painter->setWorldTransform(QTransform());
            painter->drawImage(
                QPointF(art.at.x() + std::round(shift.x()), art.at.y() + std::round(shift.y())) /
                    ratio,
                image);
            painter->restore();
            return;
        }
    }
    drawRosette(painter);
}
