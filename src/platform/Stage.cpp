#include "platform/Stage.h"

#include "platform/Accessible.h"
#include "platform/Log.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QResizeEvent>

#include <cmath>

namespace {
QPointer<Stage>& current() {
    static QPointer<Stage> stage;
    return stage;
}
} // namespace

Stage::Stage(QWidget* parent)
    : QGraphicsView(parent) {
    Accessible::installFactory();
    current() = this;
    auto* scene = new QGraphicsScene(0, 0, DESIGN_W, DESIGN_H, this);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setBackgroundBrush(QColor(0xef, 0xe4, 0xcc));
    setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    setWindowTitle(QStringLiteral("Mirvale"));
}

Stage* Stage::instance() {
    return current();
}

void Stage::setRoot(QGraphicsItem* root) {
    m_root = root;
    scene()->addItem(root);
}

void Stage::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    fit();
    emit resized(event->size());
}

qreal Stage::scaleFor(QSize window) {
    if (window.width() <= 0 || window.height() <= 0)
        return 1;
    return qMin(window.width() / DESIGN_W, window.height() / DESIGN_H);
}

QTransform Stage::surfaceTransform(QSize window) {
    const qreal s = scaleFor(window);
    // Whole-pixel margins keep the pictures drawn ahead for this size copyable pixel for pixel.
    const qreal dx = std::floor((window.width() - DESIGN_W * s) / 2);
    const qreal dy = std::floor((window.height() - DESIGN_H * s) / 2);
    return QTransform(s, 0, 0, s, qMax<qreal>(0, dx), qMax<qreal>(0, dy));
}

QRectF Stage::visibleAreaFor(QSize window) {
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
        m_painted = true;
        // Start-up time is measured up to this line.
        MLOG << "First frame painted";
        emit firstFramePainted();
    }
    return handled;
}
