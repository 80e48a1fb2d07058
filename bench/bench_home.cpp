// home_first_entry: the home screen's first entry as a user's run pays it. Every sample is a
//   fresh process, a child of the bench: the app is started as main() starts it, in an empty
//   storage folder, and the time runs from the end of the loading cover's first painted frame to
//   the end of the first painted frame that shows the home screen with the cover gone. That
//   covers the home screen's four data files (read and parsed), its texts, the chapter list, its
//   artwork, the fonts' registration and first use, and the session bus probe. Left out: the
//   entry animation's own length (the entry durations are 0; with them the first frame would
//   come at the animation's start anyway) and everything before the cover's first frame.
//   Baseline: a fresh bare Qt process with a QGraphicsView of the same size (the app's window on
//   this screen), scale, update mode and render hints that, from the end of its first painted
//   (empty) frame, adds the same SVG pieces as QGraphicsSvgItems (the files and boxes the app's
//   home screen shows in that sample), registers the same fonts, adds every text the screen
//   shows (the chapter list's 114 rows of numbers and names among them) as QGraphicsTextItems
//   with the same words, fonts, widths and alignment in the same clipping boxes, and paints
//   them. Left out of the baseline: reading and parsing the data files (the bare program is
//   handed the texts), the texts' rich formats (inline fonts and colours of the verse counts)
//   and the session bus probe. Five samples of each, alternating; medians.
// list_fling_frame: the 99th percentile of the frame times while the chapter list runs a fling
//   from chapter 1 to 114, in a fresh process with a live home screen: a drag flung at the
//   fastest speed the list takes (a sample whose fling falls short of the end, because the
//   machine held the drag up, is taken again), released, and its momentum then stepped frame by
//   frame at 16 ms of its own motion. A frame's time is moving the list to that frame's position
//   (the motion's own step, with everything the list does on a scroll) and painting the window as
//   the event loop does it. Left out: the drag before the release, the 16 ms between frames in
//   which the event loop would wait, and the home screen's first half second: a fling started at
//   once also pays, in one or two of its first frames, the work the start leaves to then (the
//   once-per-run update check and the network module it loads among it), 10 to 30 ms on two
//   cores. Baseline: a fresh bare Qt process with a QGraphicsView of the same size (the app's
//   window on this screen), scale, update mode and render hints, whose scene holds the same rows
//   over the same art: one item as tall as the list, in a container clipped to the list's box,
//   that paints the rows in view with plain QPainter calls (the same number and name texts in
//   the same fonts and sizes as prepared QStaticTexts, the lines between rows, the juz tags with
//   the same texts, face and sizes in the same places, and the selected row's marker from one
//   picture of the same file and box), moved through the same positions and painted the same
//   way, over the art (the background, the list's frame, edge and corner ornaments) drawn once
//   into one cached picture of the view's size and copied as the view's background. One item
//   for all rows is the lean way with plain Qt: a scene of an item per text repaints the whole
//   window in every frame, as Qt's view widens each frame to the window's corner when a small
//   item moves outside the clipping box but inside the window. What the app pays that it leaves
//   out: the texts' rich layout (the app's columns and tags are text documents with line
//   heights and per-face formats; all of them paint from their laid-out glyphs), its own scene
//   tree (nodes, an item per tag, the ground under the backdrop, which it asks whether the
//   backdrop covers the repainted box) and the frame's edge drawn over the rows. Both start
//   their frames after the same idle spell (the drag's waits), whose cold caches the first
//   frames pay. Five samples of each, alternating; the median of the percentiles.
#include "FrameWatch.h"
#include "interface/home/ChapterList.h"
#include "interface/home/HomeScreen.h"
#include "interface/loading/LoadingCover.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "interface/shell/ScreenKeys.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/FontRegistry.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "platform/SvgArt.h"
#include "platform/TextField.h"
#include "services/Fonts.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QProcess>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStaticText>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int kFrameMs = 16;
// How long a live home screen is left before the fling.
constexpr int kSettleMs = 500;
// The fling's drag: its steps and the wait before each, in which the machine idles.
constexpr int kDragSteps = 6;
constexpr int kDragStepMs = 4;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

double percentile99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty())
        return -1;
    const auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(v.size())));
    return v[std::max<size_t>(rank, 1) - 1];
}

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

Home::HomeScreen* liveHome(const Startup& entry) {
    auto* home = qobject_cast<Home::HomeScreen*>(entry.app()->current());
    return home && home->isLive() ? home : nullptr;
}

// What the bare programs are handed by the app's run of the same sample.
const char* const kPieces = "pieces: ";

// A text the home screen shows, as plain Qt would be given it: its words, font, width, layout
// options, place and the clipping box it is shown in (empty when none).
struct Text {
    QString words;
    QFont font;
    qreal width = -1;
    int alignment = 0;
    int direction = 0;
    QPointF pos;
    QRectF clip;
};

QDataStream& operator<<(QDataStream& out, const Text& t) {
    return out << t.words << t.font << t.width << t.alignment << t.direction << t.pos << t.clip;
}

QDataStream& operator>>(QDataStream& in, Text& t) {
    return in >> t.words >> t.font >> t.width >> t.alignment >> t.direction >> t.pos >> t.clip;
}

// The clipping box an item is shown in, in the scene; empty when none.
QRectF clipOf(const QGraphicsItem* item) {
    for (const QGraphicsItem* up = item->parentItem(); up; up = up->parentItem())
        if (up->flags() & QGraphicsItem::ItemClipsChildrenToShape)
            return up->sceneBoundingRect();
    return {};
}

// The app's child: cover's first frame to the home screen's first frame; prints the home
// screen's SVG pieces, then the milliseconds, and writes its texts to `handOver`.
int appHomeFrame(const QString& handOver) {
    Startup entry;
    entry.app()->durations().home = 0;
    QElapsedTimer clock;
    double coverEnd = -1;
    double homeEnd = -1;
    FrameWatch watch(entry.stage()->viewport(), [&] {
        if (coverEnd < 0) {
            coverEnd = clock.nsecsElapsed() / 1e6;
            return;
        }
        auto* home = qobject_cast<Home::HomeScreen*>(entry.app()->current());
        if (homeEnd < 0 && home && home->isVisible() && !entry.app()->loading()->isVisible())
            homeEnd = clock.nsecsElapsed() / 1e6;
    });
    clock.start();
    entry.start();
    if (!waitFor([&] { return homeEnd >= 0; }))
        return 1;
    QStringList pieces;
    std::vector<QGraphicsItem*> below = {entry.app()->current()};
    std::vector<SvgArt*> arts;
    QVector<Text> texts;
    while (!below.empty()) {
        QGraphicsItem* item = below.back();
        below.pop_back();
        if (auto* art = dynamic_cast<SvgArt*>(item); art && art->isVisible())
            arts.push_back(art);
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
            const QTextOption option = text->document()->defaultTextOption();
            texts << Text{text->document()->toPlainText(),
                          text->font(),
                          text->textWidth(),
                          int(option.alignment()),
                          int(option.textDirection()),
                          text->scenePos(),
                          clipOf(text)};
        }
        for (QGraphicsItem* c : item->childItems())
            below.push_back(c);
    }
    for (SvgArt* art : arts) {
        const QRectF box = art->sceneBoundingRect();
        pieces << QStringLiteral("%1@%2,%3,%4,%5")
                      .arg(art->file())
                      .arg(box.x())
                      .arg(box.y())
                      .arg(box.width())
                      .arg(box.height());
    }
    QFile out(handOver);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    QDataStream stream(&out);
    stream << texts;
    std::printf("%s%s\n%.3f\n", kPieces, qPrintable(pieces.join(QLatin1Char(';'))),
                homeEnd - coverEnd);
    return 0;
}

void shapeLikeStage(QGraphicsView& view) {
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                        QPainter::SmoothPixmapTransform);
    view.setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    // The app's window on this screen (Main's windowSize).
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableSize() : QSize(450, 750);
    const int height = qMin(780, qMax(500, avail.height() - 80));
    const int width = height * 3 / 5;
    view.resize(width, height);
    view.setTransform(QTransform::fromScale(width / 600.0, height / 1000.0));
}

// The bare child: an empty first frame, then the fonts registered and the same pieces and texts
// (the chapter list's 114 rows among them) laid out and drawn.
int bareHomeFrame(const QString& pieces, const QString& handOver) {
    QVector<Text> texts;
    QFile in(handOver);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    QDataStream stream(&in);
    stream >> texts;
    if (texts.isEmpty())
        return 1;
    QGraphicsScene scene(0, 0, 600, 1000);
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    QGraphicsView view(&scene);
    shapeLikeStage(view);
    QElapsedTimer clock;
    double emptyEnd = -1;
    double drawnEnd = -1;
    int count = 0;
    FrameWatch watch(view.viewport(), [&] {
        if (emptyEnd >= 0) {
            if (drawnEnd < 0)
                drawnEnd = clock.nsecsElapsed() / 1e6;
            return;
        }
        emptyEnd = clock.nsecsElapsed() / 1e6;
        for (const QString& piece : pieces.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = piece.split(QLatin1Char('@'));
            const QStringList box = parts.value(1).split(QLatin1Char(','));
            auto* item = new QGraphicsSvgItem(QStringLiteral(":/art/") + parts.value(0));
            const QSizeF natural = item->boundingRect().size();
            if (natural.isEmpty() || box.size() != 4)
                continue;
            item->setPos(box[0].toDouble(), box[1].toDouble());
            item->setTransform(QTransform::fromScale(box[2].toDouble() / natural.width(),
                                                     box[3].toDouble() / natural.height()));
            scene.addItem(item);
            ++count;
        }
        FontRegistry::registerAll();
        for (const Text& text : std::as_const(texts)) {
            auto* item = new QGraphicsTextItem();
            item->setFont(text.font);
            item->document()->setDocumentMargin(0);
            QTextOption option;
            option.setAlignment(Qt::Alignment(text.alignment));
            option.setTextDirection(Qt::LayoutDirection(text.direction));
            item->document()->setDefaultTextOption(option);
            item->setPlainText(text.words);
            item->setTextWidth(text.width);
            if (text.clip.isEmpty()) {
                item->setPos(text.pos);
                scene.addItem(item);
            } else {
                auto* clip = scene.addRect(text.clip, Qt::NoPen);
                clip->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
                item->setParentItem(clip);
                item->setPos(text.pos);
            }
        }
    });
    clock.start();
    view.show();
    if (!waitFor([&] { return drawnEnd >= 0; }) || count == 0)
        return 1;
    std::printf("%.3f\n", drawnEnd - emptyEnd);
    return 0;
}

// What the bare fling needs of the app's: the rows' texts and fonts, the list's box, the
// offsets of every frame.
struct Fling {
    QString numbers;
    QString names;
    QString numberFamily;
    QString nameFamily;
    double numberSize = 0;
    double nameSize = 0;
    QRectF box;
    QVector<double> offsets;
    // Where the list's own coordinates start in the scrolled content.
    double start = 0;
    // The juz tags: their texts, places in the list and sizes, in one family.
    QString tagFamily;
    QStringList tagTexts;
    QVector<QPointF> tagPlaces;
    QVector<double> tagSizes;
    // The selected row's marker in the list; empty when hidden.
    QRectF marker;
};

QDataStream& operator<<(QDataStream& out, const Fling& f) {
    return out << f.numbers << f.names << f.numberFamily << f.nameFamily << f.numberSize
               << f.nameSize << f.box << f.offsets << f.start << f.tagFamily << f.tagTexts
               << f.tagPlaces << f.tagSizes << f.marker;
}

QDataStream& operator>>(QDataStream& in, Fling& f) {
    return in >> f.numbers >> f.names >> f.numberFamily >> f.nameFamily >> f.numberSize >>
           f.nameSize >> f.box >> f.offsets >> f.start >> f.tagFamily >> f.tagTexts >>
           f.tagPlaces >> f.tagSizes >> f.marker;
}

// One frame: a move, then the loop's turn that paints it; milliseconds.
double frame(FrameWatch& watch, const std::function<void()>& move) {
    const int before = watch.frames();
    QElapsedTimer clock;
    clock.start();
    move();
    for (int turn = 0; turn < 20 && watch.frames() == before; ++turn)
        QCoreApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    return watch.frames() == before ? -1 : ms;
}

int appFling(const QString& handOver) {
    Startup entry;
    entry.app()->durations().home = 0;
    entry.start();
    if (!waitFor([&entry] { return liveHome(entry) != nullptr; }))
        return 1;
    Home::HomeScreen* home = liveHome(entry);
    auto* scroller = home->findChild<ScrollArea>(QStringLiteral("scroller"));
    auto* list = home->findChild<Home::ChapterList>(QStringLiteral("selChp"));
    if (!scroller || !list || scroller->scrollOffset() != 0)
        return 1;
    QWidget* viewport = entry.stage()->viewport();
    FrameWatch watch(viewport, [] {});
    // The first moments of a live home screen belong to the start, not to a fling: the once
    // per run update check, among others, loads the network module then.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < kSettleMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    // The fastest fling: a drag up the list in long steps a few milliseconds apart, far above
    // the fastest speed the list takes even when the machine is slow to wake the loop again.
    QGraphicsScene* scene = entry.stage()->scene();
    const QPointF start = scroller->sceneBoundingRect().center() + QPointF(0, 200);
    sendMouse(scene, QEvent::GraphicsSceneMousePress, start);
    for (int step = 1; step <= kDragSteps; ++step) {
        QThread::msleep(kDragStepMs);
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, start - QPointF(0, 200.0 * step));
    }
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, start - QPointF(0, 200.0 * kDragSteps));
    auto* motion = scroller->QObject::findChild<QPropertyAnimation*>();
    if (!motion || motion->state() != QAbstractAnimation::Running) {
        std::fprintf(stderr, "list_fling_frame: the drag set no fling going\n");
        return 1;
    }
    motion->pause();
    Fling fling;
    fling.numbers = list->numbers()->text();
    fling.names = list->names()->text();
    fling.numberFamily = Fonts::TITR;
    fling.nameFamily = Fonts::TITR;
    fling.numberSize = 44;
    fling.nameSize = 46;
    fling.box = scroller->sceneBoundingRect();
    Node* rows = list->list();
    fling.start = rows->y() + scroller->scrollOffset();
    for (int chapter = 1; chapter <= Home::ChapterList::ROWS; ++chapter) {
        const TextField* tag = list->juzTag(chapter);
        // Every tag, also those the list hides while they are out of its box.
        if (!tag)
            continue;
        fling.tagFamily = tag->baseFormat().family;
        fling.tagTexts << tag->text();
        fling.tagPlaces << tag->mapToItem(rows, QPointF());
        fling.tagSizes << tag->baseFormat().size;
    }
    if (list->marker()->isVisible())
        fling.marker = list->marker()->mapRectToItem(rows, list->marker()->boundingRect());
    std::vector<double> times;
    for (int t = kFrameMs;; t += kFrameMs) {
        const int at = std::min(t, motion->duration());
        const double ms = frame(watch, [motion, at] { motion->setCurrentTime(at); });
        if (ms < 0)
            return 1;
        times.push_back(ms);
        fling.offsets << scroller->scrollOffset();
        if (at == motion->duration())
            break;
    }
    // From chapter 1 to 114: the fling must end at the list's end.
    if (scroller->scrollOffset() < scroller->maxOffset() - 1) {
        std::fprintf(stderr, "list_fling_frame: the fling ended at %.0f of %.0f\n",
                     scroller->scrollOffset(), scroller->maxOffset());
        return 1;
    }
    QFile out(handOver);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    QDataStream stream(&out);
    stream << fling;
    std::printf("%.3f\n", percentile99(times));
    return 0;
}

// A bare view whose background is one cached picture, drawn as a copy.
class PictureView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;
    QPixmap picture;

protected:
    void drawBackground(QPainter* painter, const QRectF&) override {
        painter->save();
        painter->resetTransform();
        painter->drawPixmap(0, 0, picture);
        painter->restore();
    }
};

// The art the list scrolls over and under on the home screen (its background, the list's frame,
// edge and corner ornaments), drawn once into one picture of the view's size.
QPixmap listArt(const QGraphicsView& view) {
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(view.viewportTransform());
    const struct {
        const char* file;
        QRectF box;
    } pieces[] = {{"hme_bg.svg", {0, 0, 600, 1000}},
                  {"hme_list.svg", {20, 170, 560, 590}},
                  {"hme_list_edge.svg", {20, 170, 560, 590}},
                  {"hme_frame_orn.svg", {20, 170, 560, 590}}};
    for (const auto& piece : pieces) {
        QSvgRenderer svg(QStringLiteral(":/art/") + QLatin1String(piece.file));
        svg.render(&painter, piece.box);
    }
    painter.end();
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
}

// The bare list: one item, as tall as the list, that paints the rows in view with plain
// QPainter calls and laid-out static texts. Always meeting the clip's box, it never sends the
// view an update outside it, so each frame repaints the box alone.
class BareRows : public QGraphicsItem {
public:
    explicit BareRows(const Fling& fling)
        : m_width(fling.box.width())
        , m_start(fling.start)
        , m_markerBox(fling.marker) {
        setFlag(ItemUsesExtendedStyleOption);
        const QStringList numbers = fling.numbers.split(QLatin1Char('\n'));
        const QStringList names = fling.names.split(QLatin1Char('\n'));
        const QFont numberFont = FontRegistry::font(fling.numberFamily, fling.numberSize);
        const QFont nameFont = FontRegistry::font(fling.nameFamily, fling.nameSize);
        for (int row = 0; row < ROWS; ++row) {
            add(numbers.value(row), numberFont, QPointF(m_width - 120, row * 70.0), row, false);
            add(names.value(row), nameFont, QPointF(), row, true);
        }
        for (int i = 0; i < fling.tagTexts.size(); ++i) {
            const QPointF at = fling.tagPlaces[i] + QPointF(0, m_start);
            add(fling.tagTexts[i], FontRegistry::font(fling.tagFamily, fling.tagSizes.value(i)), at,
                int(at.y() / 70), false, true);
        }
        QColor ink(0xa9, 0x86, 0x3a);
        ink.setAlphaF(0.35);
        m_line = QPen(ink, 1.2);
    }
    // The texts laid out for the view's scale, as they are painted: prepared for another,
    // each would be laid out again at its first paint.
    void prepareFor(const QTransform& scale) {
        for (Text& text : m_texts)
            text.text.prepare(scale, text.font);
    }
    // The marker's picture, drawn once for the view's scale as the app keeps its art.
    void drawMarker(qreal scale) {
        if (m_markerBox.isEmpty())
            return;
        QSvgRenderer svg(QStringLiteral(":/art/hme_marker.svg"));
        m_marker = QPixmap((m_markerBox.size() * scale).toSize());
        m_marker.fill(Qt::transparent);
        QPainter painter(&m_marker);
        svg.render(&painter);
    }
    QRectF boundingRect() const override { return QRectF(0, 0, m_width, ROWS * 70.0 + m_start); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        const QRectF seen = option->exposedRect;
        const int first = qMax(0, int(seen.top() / 70) - 1);
        const int last = qMin(ROWS - 1, int(seen.bottom() / 70) + 1);
        // Behind the texts, as the app's marker is.
        const QRectF marker = m_markerBox.translated(0, m_start);
        if (!m_marker.isNull() && marker.intersects(seen))
            painter->drawPixmap(marker, m_marker, QRectF(m_marker.rect()));
        painter->setPen(m_line);
        for (int row = qMax(1, first); row <= last; ++row)
            painter->drawLine(QPointF(40, m_start + row * 70.0),
                              QPointF(m_width - 40, m_start + row * 70.0));
        for (const Text& text : m_texts) {
            if (text.row < first || text.row > last)
                continue;
            painter->setFont(text.font);
            painter->setPen(text.tag ? QColor(0x0f, 0x3d, 0x3a) : QColor(Qt::black));
            painter->drawStaticText(text.at, text.text);
        }
    }

private:
    static constexpr int ROWS = 114;
    struct Text {
        QStaticText text;
        QFont font;
        QPointF at;
        int row;
        bool tag;
    };
    // A name ends 140 units before the list's right edge, as the app's right-aligned column.
    void add(const QString& words, const QFont& font, QPointF at, int row, bool rightEnd,
             bool tag = false) {
        Text text{QStaticText(words), font, at, row, tag};
        text.text.setTextFormat(Qt::PlainText);
        text.text.prepare(QTransform(), font);
        if (rightEnd)
            text.at = QPointF(m_width - 140 - text.text.size().width(), row * 70.0);
        m_texts.push_back(text);
    }

    qreal m_width;
    qreal m_start;
    QRectF m_markerBox;
    QPixmap m_marker;
    QPen m_line;
    std::vector<Text> m_texts;
};

int bareFling(const QString& handOver) {
    Fling fling;
    QFile in(handOver);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    QDataStream stream(&in);
    stream >> fling;
    if (fling.offsets.isEmpty())
        return 1;
    FontRegistry::registerAll();
    QGraphicsScene scene(0, 0, 600, 1000);
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    auto* clip = scene.addRect(fling.box, Qt::NoPen);
    clip->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    auto* rows = new BareRows(fling);
    rows->setParentItem(clip);
    PictureView view(&scene);
    shapeLikeStage(view);
    view.picture = listArt(view);
    rows->prepareFor(view.transform());
    rows->drawMarker(view.transform().m22() * view.devicePixelRatioF());
    FrameWatch watch(view.viewport(), [] {});
    view.show();
    if (!waitFor([&watch] { return watch.frames() > 0; }))
        return 1;
    rows->setPos(fling.box.topLeft());
    QCoreApplication::processEvents();
    // The app's frames follow its drag, whose waits leave the machine idle; a first frame after
    // an idle spell finds the caches cold. The bare frames follow the same waits.
    for (int step = 1; step <= kDragSteps; ++step)
        QThread::msleep(kDragStepMs);
    std::vector<double> times;
    const qreal top = fling.box.top();
    for (const double offset : std::as_const(fling.offsets)) {
        const double ms = frame(watch, [rows, top, offset] { rows->setY(top - offset); });
        if (ms < 0)
            return 1;
        times.push_back(ms);
    }
    std::printf("%.3f\n", percentile99(times));
    return 0;
}

// A child's output: its last line is its figure; -1 when it failed.
QStringList child(const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

double figure(const QStringList& lines) {
    bool ok = false;
    const double value = lines.value(lines.size() - 1).toDouble(&ok);
    return ok && !lines.isEmpty() ? value : -1;
}

bool report(const char* name, const std::vector<double>& app, const std::vector<double>& base,
            const char* format) {
    if (*std::min_element(app.begin(), app.end()) < 0 ||
        *std::min_element(base.begin(), base.end()) < 0) {
        std::fprintf(stderr, "%s: a sample failed\n", name);
        return false;
    }
    const double a = median(app);
    const double b = median(base);
    std::printf(format, name, a, b, b > 0 ? a / b : 0.0);
    return true;
}

bool homeFirstEntry() {
    std::vector<double> app, base;
    QTemporaryDir handOvers;
    for (int i = 0; i < 5; ++i) {
        const QString handOver = handOvers.filePath(QStringLiteral("texts%1").arg(i));
        const QStringList lines = child({QStringLiteral("--app-home-frame"), handOver});
        app.push_back(figure(lines));
        const QString pieces = lines.value(0).startsWith(QLatin1String(kPieces))
                                   ? lines.value(0).mid(int(qstrlen(kPieces)))
                                   : QString();
        base.push_back(figure(child({QStringLiteral("--bare-home-frame"), pieces, handOver})));
    }
    return report("home_first_entry", app, base, "%s: %.2f ms | baseline %.2f ms | ratio %.2f\n");
}

bool listFlingFrame() {
    QTemporaryDir dir;
    const QString handOver = dir.filePath(QStringLiteral("fling"));
    std::vector<double> app, base;
    for (int i = 0; i < 5; ++i) {
        // A sample whose drag the machine held up so long that it set no full fling is taken
        // again, up to twice.
        double a = -1;
        for (int attempt = 0; attempt < 3 && a < 0; ++attempt)
            a = figure(child({QStringLiteral("--app-fling"), handOver}));
        app.push_back(a);
        base.push_back(figure(child({QStringLiteral("--bare-fling"), handOver})));
    }
    return report("list_fling_frame", app, base, "%s: %.2f ms | baseline %.2f ms | ratio %.2f\n");
}
} // namespace

int main(int argc, char** argv) {
    // Every process in a storage folder of its own, empty.
    QTemporaryDir storage;
    qputenv("XDG_DATA_HOME", storage.path().toUtf8());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("mirvale"));
    QCoreApplication::setApplicationName(QStringLiteral("mirvale"));
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const QString arg = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == "--app-home-frame")
        return appHomeFrame(arg);
    if (mode == "--bare-home-frame")
        return bareHomeFrame(arg, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (mode == "--app-fling")
        return appFling(arg);
    if (mode == "--bare-fling")
        return bareFling(arg);
    const bool home = homeFirstEntry();
    const bool fling = listFlingFrame();
    return home && fling ? 0 : 1;
}
