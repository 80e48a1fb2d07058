/*
 * Keeps a fixed surface scaled and centred in the window and tells when the first frame is
 * painted. Each resize runs fit(), which takes both the view's transform and its scene rectangle
 * from the window's size. The calculations take a size as argument, so they also serve for a
 * window size not yet in use.
 */
#include "platform/Stage.h"

#include "platform/Accessible.h"
#include "platform/Log.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QResizeEvent>

#include <cmath>

Stage::Stage(QSizeF surface, QWidget* parent)
    : QGraphicsView(parent)
    , m_surface(surface) {
    Accessible::installFactory();
    auto* scene = new QGraphicsScene(QRectF(QPointF(), surface), this);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    // The scale is worked out from the whole widget's size, so a frame or scroll bars must not
    // take room from the viewport.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    // With no anchors, the view does not shift itself on a change, and fit() alone decides the
    // position.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
}

Stage* Stage::of(const QGraphicsItem* item) {
    const QGraphicsScene* scene = item ? item->scene() : nullptr;
    if (!scene)
        return nullptr;
    for (QGraphicsView* view : scene->views()) {
        if (auto* stage = qobject_cast<Stage*>(view))
            return stage;
    }
    return nullptr;
}

void Stage::setRoot(QGraphicsItem* root) {
    m_root = root;
    // The scene takes ownership of the root; m_root only refers to it.
    scene()->addItem(root);
}

void Stage::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    // Done before the signal, so that listeners find the new scale in place.
    fit();
    emit resized(event->size());
}

qreal Stage::scaleFor(QSize window) const {
    // A scale of 0 would leave a transform that cannot be inverted, as visibleAreaFor() needs.
    if (window.width() <= 0 || window.height() <= 0)
        return 1;
    // A 1000 by 500 surface in a 1500 by 1000 window gets the smaller of 1.5 and 2, leaving
    // margins of 125 pixels above and below.
    return qMin(window.width() / m_surface.width(), window.height() / m_surface.height());
}

QTransform Stage::surfaceTransform(QSize window) const {
    const qreal s = scaleFor(window);
    // Whole-pixel margins keep the pictures drawn ahead for this size copyable pixel for pixel.
    const qreal dx = std::floor((window.width() - m_surface.width() * s) / 2);
    const qreal dy = std::floor((window.height() - m_surface.height() * s) / 2);
    // A rounding error just under zero would floor to -1, so the margins are held at zero or more.
    return QTransform(s, 0, 0, s, qMax<qreal>(0, dx), qMax<qreal>(0, dy));
}

QRectF Stage::visibleAreaFor(QSize window) const {
    const QTransform t = surfaceTransform(window);
    return t.inverted().mapRect(QRectF(QPointF(), QSizeF(window)));
}

void Stage::fit() {
    // The view shows its scene rectangle from the window's top left corner; a rectangle of
    // the window's own size, reaching past the surface by the margins, centres the surface.
    setTransform(QTransform::fromScale(scale(), scale()));
    setSceneRect(visibleArea());
}

bool Stage::viewportEvent(QEvent* event) {
    const bool handled = QGraphicsView::viewportEvent(event);
    if (event->type() == QEvent::Paint && !m_painted) {
        // Set before the signal, so that a repaint caused by a listener does not report a first
        // frame again.
        m_painted = true;
        // Start-up time is measured up to this line.
        MLOG << "First frame painted";
        emit firstFramePainted();
    }
    return handled;
}
