/*
 * Sees a paint event before the viewport handles it, so the callback is put off by a zero timer
 * until after painting.
 */
#include "FrameWatch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FrameWatch::FrameWatch(QWidget* viewport, std::function<void()> painted)
    : QObject(viewport)
    , m_painted(std::move(painted)) {
    viewport->installEventFilter(this);
}

bool FrameWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++m_frames;
        QTimer::singleShot(0, this, m_painted);
    }
    // Lets the viewport go on to paint.
    return false;
}
