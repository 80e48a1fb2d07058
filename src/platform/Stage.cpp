#include "platform/Stage.h"

#include "platform/Log.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QResizeEvent>

namespace {
QPointer<Stage>& current() {
    static QPointer<Stage> stage;
    return stage;
}
} // namespace

Stage::Stage(QWidget* parent)
    : QGraphicsView(parent) {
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

void Stage::fit() {
    setSceneRect(0, 0, DESIGN_W, DESIGN_H);
    setTransform(QTransform::fromScale(scaleX(), scaleY()));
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
