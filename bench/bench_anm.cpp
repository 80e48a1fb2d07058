// home_entry_frame: one frame of the home screen's entry animation (the timeline moved on by
// 16 ms and the whole view drawn), averaged over the animation. Baseline: the same animation in
// plain Qt: a bare QGraphicsView of the same size, scale and render hints whose scene holds a
// QGraphicsSvgItem for every piece of artwork the screen shows (same file, box, place and
// opacity) and a QGraphicsTextItem with a copy of every text field's document, under the same
// clipping boxes, in the same painting order; each frame moves every item to where the app's
// animation has it at that time and draws the whole view. Left out of the baseline's timed
// region: reading the app's item positions (the app's animation computes them in its region);
// items that paint themselves by their own code (the search and bookmark keys' round faces and
// icons) are not copied, so the baseline draws a little less than the screen shows.
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/Stage.h"
#include "platform/Timeline.h"

#include "platform/SvgArt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>

namespace {
// Besides being the step between drawn frames, this sets how many frames both passes draw.
constexpr int kFrameMs = 16;

// Keeps the event loop turning for at least `ms`, so that work posted by a resize or a timeline
// change is done before the next timed pass, not in it.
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
// The app's scene copied into plain Qt items, moved frame by frame as the app's items move.
class BareCopy {
public:
    explicit BareCopy(Stage* stage) {
        m_view.setFrameShape(QFrame::NoFrame);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setAlignment(stage->alignment());
        m_view.setRenderHints(stage->renderHints());
        m_view.setViewportUpdateMode(stage->viewportUpdateMode());
        m_view.setSceneRect(stage->sceneRect());
        m_view.setTransform(stage->transform());
        m_view.resize(stage->size());
        // Laid out as a window of that size, not put on the screen.
        m_view.setAttribute(Qt::WA_DontShowOnScreen);
        m_view.show();
        m_view.setBackgroundBrush(stage->backgroundBrush());
        QHash<QString, QSvgRenderer*> renderers;
        qreal z = 0;
        const QList<QGraphicsItem*> items = stage->scene()->items(Qt::AscendingOrder);
        for (QGraphicsItem* source : items) {
            QGraphicsItem* copy = nullptr;
            if (auto* art = dynamic_cast<SvgArt*>(source)) {
                QSvgRenderer*& renderer = renderers[art->file()];
                if (!renderer)
                    renderer = new QSvgRenderer(art->file().startsWith(QLatin1Char(':'))
                                                    ? art->file()
                                                    : QStringLiteral(":/art/") + art->file(),
                                                &m_view);
                auto* svg = new QGraphicsSvgItem();
                svg->setSharedRenderer(renderer);
                svg->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
                const QSizeF natural = renderer->defaultSize();
                const QSizeF box = art->boundingRect().size();
                if (!natural.isEmpty())
                    m_scale.insert(svg, QTransform::fromScale(box.width() / natural.width(),
                                                              box.height() / natural.height()));
                copy = svg;
            } else if (auto* text = dynamic_cast<QGraphicsTextItem*>(source)) {
                auto* item = new QGraphicsTextItem();
                item->setDocument(text->document()->clone(item));
                item->setTextWidth(text->textWidth());
                item->setDefaultTextColor(text->defaultTextColor());
                copy = item;
            }
            if (!copy)
                continue;
            QGraphicsItem* clip = clipFor(source, z);
            if (clip)
                copy->setParentItem(clip);
            else
                m_scene.addItem(copy);
            copy->setZValue(z++);
            m_pairs.push_back({source, copy, clip ? clipSource(source) : nullptr});
        }
    }

    // Moves every copy to its source's place and look, and draws the view into `image`.
    void frame(QImage& image) {
        for (auto& [source, clip] : m_clips) {
            clip->setTransform(source->sceneTransform());
            clip->setVisible(source->isVisible());
        }
        for (const Pair& pair : m_pairs) {
            QTransform place = pair.source->sceneTransform();
            if (pair.clipSource)
                place = place * pair.clipSource->sceneTransform().inverted();
            pair.copy->setTransform(m_scale.value(pair.copy) * place);
            pair.copy->setOpacity(pair.source->effectiveOpacity());
            pair.copy->setVisible(pair.source->isVisible());
        }
        QPainter painter(&image);
        m_view.render(&painter);
    }

private:
    static QGraphicsItem* clipSource(const QGraphicsItem* item) {
        for (QGraphicsItem* up = item->parentItem(); up; up = up->parentItem())
            if (up->flags() & QGraphicsItem::ItemClipsChildrenToShape)
                return up;
        return nullptr;
    }
    QGraphicsItem* clipFor(const QGraphicsItem* item, qreal z) {
        QGraphicsItem* source = clipSource(item);
        if (!source)
            return nullptr;
        for (auto& [known, clip] : m_clips)
            if (known == source)
                return clip;
        auto* clip = new QGraphicsPathItem(source->shape());
        clip->setPen(Qt::NoPen);
        clip->setBrush(Qt::NoBrush);
        clip->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
        clip->setZValue(z);
        m_scene.addItem(clip);
        m_clips.push_back({source, clip});
        return clip;
    }

    struct Pair {
        QGraphicsItem* source;
        QGraphicsItem* copy;
        QGraphicsItem* clipSource;
    };
    QGraphicsScene m_scene;
    QGraphicsView m_view{&m_scene};
    std::vector<Pair> m_pairs;
    std::vector<std::pair<QGraphicsItem*, QGraphicsPathItem*>> m_clips;
    QHash<QGraphicsItem*, QTransform> m_scale; // an artwork's natural size to its box
};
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
    // The copy is made of the screen at its animation's end, where every piece shows, and
    // follows the app's animation back from its start.
    timeline->setCurrentTime(timeline->duration());
    settle(50);
    BareCopy bare(stage);
    QImage image(stage->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    qint64 bareNs = 0;
    for (int i = 0; i < frames; ++i) {
        timeline->setCurrentTime(i * kFrameMs);
        QElapsedTimer clock;
        clock.start();
        bare.frame(image);
        bareNs += clock.nsecsElapsed();
    }
    const double baseline = bareNs / 1e6 / frames;
    std::printf("home_entry_frame: %.2f ms | baseline %.2f ms | ratio %.2f\n", animated, baseline,
                animated / baseline);
    return 0;
}
