// home_entry_frame: one frame of the home screen's entry animation (the timeline moved on by
// 16 ms and the whole view drawn), against drawing the same screen at rest.
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/Stage.h"
#include "platform/Timeline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int kFrameMs = 16;

void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

Timeline* homeEntry(const Startup& entry) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (Screen* screen = entry.app()->current()) {
            if (auto* timeline = static_cast<QObject*>(screen)->findChild<Timeline*>())
                return timeline;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return nullptr;
}

// Milliseconds per frame, drawing `frames` frames after `step` moved the screen on.
template <class Step> double perFrame(Stage* stage, int frames, Step step) {
    QImage image(stage->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < frames; ++i) {
        step(i);
        QPainter painter(&image);
        stage->render(&painter);
    }
    return clock.nsecsElapsed() / 1e6 / frames;
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir storage;
    qputenv("XDG_DATA_HOME", storage.path().toUtf8());
    QApplication app(argc, argv);
    Startup entry;
    entry.start();
    Timeline* timeline = homeEntry(entry);
    if (!timeline) {
        std::fprintf(stderr, "home_entry_frame: the home screen never started its entry\n");
        return 1;
    }
    timeline->pause();
    Stage* stage = entry.stage();
    stage->resize(450, 750);
    settle(50);

    const int frames = timeline->duration() / kFrameMs;
    const double animated =
        perFrame(stage, frames, [timeline](int i) { timeline->setCurrentTime(i * kFrameMs); });
    timeline->setCurrentTime(timeline->duration());
    settle(50);
    const double resting = perFrame(stage, frames, [](int) {});
    std::printf("home_entry_frame: %.2f ms | baseline %.2f ms | ratio %.2f\n", animated, resting,
                animated / resting);
    return 0;
}
