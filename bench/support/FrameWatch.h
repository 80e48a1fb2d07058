#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Counts the painted frames of a viewport and calls back at the end of each, on the event
// loop's next turn.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* viewport, std::function<void()> painted);
    int frames() const { return m_frames; }

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    std::function<void()> m_painted;
    int m_frames = 0;
};
