#include "interface/shell/Ground.h"
#include "platform/Backdrop.h"
#include "platform/PictureCopy.h"
#include "platform/SvgArt.h"
#include "Shown.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QSvgRenderer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Which screen's art a fixture holds.
enum class Layout { Home, Reading };

// A screen's art at the window's scale. The home screen's: a background and a frame under moving
// rows, the frame's edge and corner ornaments over them, and a tile at a fraction of a pixel.
// The reading screen's: the page, its cartouche and corner rosettes under the text, the page's
// rim and its medallion over it.
struct Screenful {
    explicit Screenful(Layout layout = Layout::Home) {
        scene.setSceneRect(0, 0, 600, 1000);
        plainView(view);
        view.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
        resize(450, 750);
        under = new Backdrop({600, 1000});
        scene.addItem(under);
        const auto art = [this](const char* file, QRectF box, QGraphicsItem* parent = nullptr) {
            auto* piece = new SvgArt(QLatin1String(file), box.size(), parent);
            piece->setPos(box.topLeft());
            if (!parent)
                scene.addItem(piece);
            return piece;
        };
        if (layout == Layout::Home)
            pieces << art("hme_bg.svg", {0, 0, 600, 1000})
                   << art("hme_tile.svg", {16.3, 864.6, 92, 92})
                   << art("hme_list.svg", {20, 170, 560, 590});
        else
            pieces << art("shw_page.svg", {12, 108, 576, 790})
                   << art("shw_cartouche.svg", {14, 12, 572, 88})
                   << art("shw_rosette.svg", {5, 41, 30, 30})
                   << art("shw_rosette.svg", {565, 41, 30, 30});
        rows = scene.addSimpleText(QStringLiteral("1  The Opening\n2  The Cow\n3  The Family"));
        rows->setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
        rows->setPos(60, 200);
        over = new Backdrop({600, 1000});
        over->setZValue(1);
        scene.addItem(over);
        if (layout == Layout::Home)
            tops << art("hme_list_edge.svg", {20, 170, 560, 590})
                 << art("hme_frame_orn.svg", {20, 170, 560, 590});
        else
            tops << art("shw_page_rim.svg", {12, 108, 576, 790})
                 << art("shw_medallion.svg", {270, 98, 60, 22});
        for (SvgArt* top : std::as_const(tops))
            top->setZValue(1);
        view.show();
    }
    void resize(int width, int height) {
        view.resize(width, height);
        view.setTransform(QTransform::fromScale(width / 600.0, height / 1000.0));
    }
    void compose() {
        under->compose(pieces);
        over->compose(tops);
    }
    void release() {
        under->release();
        over->release();
    }
    // The window as its last frames left it: a change repaints only the box it touched.
    QImage shot() {
        QCoreApplication::processEvents();
        return shownPixels(&view);
    }

    QGraphicsScene scene;
    QGraphicsView view{&scene};
    Backdrop* under = nullptr;
    Backdrop* over = nullptr;
    QList<SvgArt*> pieces;
    QList<SvgArt*> tops;
    QGraphicsSimpleTextItem* rows = nullptr;
};

using Change = std::function<void(Screenful&)>;
} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Layout)

class TstBackdrop : public QObject {
    Q_OBJECT
private slots:
    // Composed or piece by piece, the window shows the same pixels, also after the art or the
    // content over it has changed.
    void looksTheSameAsItsPieces_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<Change>("change");
        for (const auto& [layout, name] :
             {std::pair{Layout::Home, "home"}, std::pair{Layout::Reading, "reading"}}) {
            const auto row = [name = name](const char* what) -> QTestData& {
                return QTest::addRow("%s: %s", name, what);
            };
            row("at rest") << layout << Change([](Screenful&) {});
            row("rows scrolled") << layout
                                 << Change([](Screenful& s) { s.rows->setY(s.rows->y() - 37.4); });
            row("piece moved") << layout << Change([](Screenful& s) { s.pieces[1]->setX(120.7); });
            row("piece faded") << layout
                               << Change([](Screenful& s) { s.pieces[2]->setOpacity(0.4); });
            row("piece hidden") << layout
                                << Change([](Screenful& s) { s.tops[1]->setVisible(false); });
            row("window scaled") << layout << Change([](Screenful& s) { s.resize(540, 900); });
        }
        // The player shows and hides the rosettes beside the page's title.
        QTest::newRow("reading: rosettes hidden") << Layout::Reading << Change([](Screenful& s) {
            s.pieces[2]->setVisible(false);
            s.pieces[3]->setVisible(false);
        });
    }
    void looksTheSameAsItsPieces() {
        QFETCH(Layout, layout);
        QFETCH(Change, change);
        Screenful composed(layout);
        composed.compose();
        composed.shot();
        change(composed);
        const QImage seen = composed.shot();

        // Shown once before the change too: a piece's own cached picture keeps the fraction of a
        // pixel it was first drawn at, composed or not.
        Screenful drawn(layout);
        drawn.shot();
        change(drawn);
        const QImage expected = drawn.shot();
        QCOMPARE(seen.size(), expected.size());
        QVERIFY(seen == expected);
        // And released, the pieces draw themselves again to the same pixels.
        composed.release();
        QVERIFY(composed.shot() == expected);
    }

    // While composed, the pieces draw nothing of their own: the picture stands in for them.
    void piecesDrawNothingWhileComposed() {
        Screenful s;
        const QImage before = s.shot();
        s.compose();
        s.shot();
        s.under->setVisible(false);
        s.over->setVisible(false);
        const QImage bare = s.shot();
        QVERIFY(bare != before);
        // Only the rows are left on an empty window.
        s.release();
        QVERIFY(s.shot() == before);
    }

    // The shell's ground is left unpainted only where an opaque backdrop covers it in that very
    // frame: the window shows the same pixels as with the ground painted under everything,
    // whatever has changed since the backdrop was composed.
    void groundShowsWhereNothingCoversIt_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("covered");
        QTest::newRow("at rest") << Change([](Screenful&) {}) << true;
        QTest::newRow("rows scrolled")
            << Change([](Screenful& s) { s.rows->setY(s.rows->y() - 37.4); }) << true;
        QTest::newRow("window scaled") << Change([](Screenful& s) { s.resize(540, 900); }) << true;
        QTest::newRow("background faded")
            << Change([](Screenful& s) { s.pieces[0]->setOpacity(0.5); }) << false;
        QTest::newRow("background moved")
            << Change([](Screenful& s) { s.pieces[0]->setY(40); }) << false;
        QTest::newRow("backdrop faded")
            << Change([](Screenful& s) { s.under->setOpacity(0.6); }) << false;
        QTest::newRow("backdrop hidden")
            << Change([](Screenful& s) { s.under->setVisible(false); }) << false;
        QTest::newRow("backdrop released")
            << Change([](Screenful& s) { s.under->release(); }) << false;
        QTest::newRow("backdrop clipped short") << Change([](Screenful& s) {
            auto* clip = new Node();
            clip->setSize({600, 500});
            clip->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
            s.scene.addItem(clip);
            s.under->setParentItem(clip);
        }) << false;
    }
    void groundShowsWhereNothingCoversIt() {
        QFETCH(Change, change);
        QFETCH(bool, covered);
        const auto withGround = [&change](bool told) {
            auto s = std::make_unique<Screenful>();
            auto* ground = new Ground();
            ground->setZValue(-1);
            s->scene.addItem(ground);
            if (told)
                ground->addCover(s->under);
            s->compose();
            s->shot();
            change(*s);
            return s;
        };
        // As the first frame after the change lands on the window: the backdrop composes its
        // picture again only as it is painted, after the ground.
        auto told = withGround(true);
        const QImage seen = told->shot();
        auto untold = withGround(false);
        QVERIFY(!seen.isNull());
        QVERIFY(seen == untold->shot());
        // The saving is real where the backdrop does cover the ground.
        const QTransform device = told->view.viewportTransform();
        QCOMPARE(told->under->covers(QRectF(0, 0, 600, 1000), device), covered);
    }

    // A picture copied in bands lands on the same pixels as one copy of it, at any height around
    // a band's, at the pixel ratios of common screens, whole or in part.
    void copiesInBandsAsInOne_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("source");
        for (const int height : {1, 63, 64, 65, 128, 97, 301}) {
            for (const qreal ratio : {1.0, 2.0, 1.5})
                QTest::addRow("%d rows at %.1f", height, ratio) << height << ratio << QRect();
        }
        QTest::newRow("a strip of a tall picture") << 301 << 1.0 << QRect(7, 0, 5, 301);
        QTest::newRow("a part beyond the picture") << 150 << 2.0 << QRect(20, 40, 400, 400);
    }
    void copiesInBandsAsInOne() {
        QFETCH(int, height);
        QFETCH(qreal, ratio);
        QFETCH(QRect, source);
        // Every row and column distinct, some of it translucent.
        QImage art(40, height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < art.width(); ++x)
                art.setPixel(
                    x, y,
                    qPremultiply(qRgba(x * 6, y % 256, (x * y) % 256, (x + y) % 3 ? 255 : 128)));
        }
        QPixmap picture = QPixmap::fromImage(art);
        picture.setDevicePixelRatio(ratio);
        const auto paint = [&](const std::function<void(QPainter&)>& draw) {
            QImage window(int(60 * ratio), int(320 * ratio), QImage::Format_RGB32);
            window.setDevicePixelRatio(ratio);
            window.fill(QColor(0x0f, 0x3d, 0x3a));
            QPainter painter(&window);
            draw(painter);
            painter.end();
            return window;
        };
        const QPointF corner(3 / ratio, 5 / ratio);
        const QImage banded =
            paint([&](QPainter& p) { PictureCopy::draw(&p, corner, picture, source); });
        const QImage whole = paint([&](QPainter& p) {
            if (source.isEmpty())
                p.drawPixmap(corner, picture);
            else
                p.drawPixmap(corner, picture, QRectF(source & picture.rect()));
        });
        QVERIFY(banded == whole);
    }

    // A piece shows its drawing: the window's pixels are those of the artwork rendered
    // straight onto the same ground at the same scale, whether the art fills its box, is mostly
    // empty inside (a frame's edge) or is small, at whole and fractional scales.
    void artShowsItsDrawing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QSize>("window");
        for (const QSize window : {QSize(600, 1000), QSize(540, 900), QSize(437, 731)}) {
            const auto row = [&window](const char* what) -> QTestData& {
                return QTest::addRow("%s at %dx%d", what, window.width(), window.height());
            };
            row("a full background") << "hme_bg.svg" << QRectF(0, 0, 600, 1000) << window;
            row("a frame's edge") << "hme_list_edge.svg" << QRectF(20, 170, 560, 590) << window;
            row("a rosette") << "shw_rosette.svg" << QRectF(565, 41, 30, 30) << window;
        }
    }
    void artShowsItsDrawing() {
        QFETCH(QString, file);
        QFETCH(QRectF, box);
        QFETCH(QSize, window);
        const QColor ground(0x20, 0x80, 0x40);
        QGraphicsScene scene(0, 0, 600, 1000);
        scene.setBackgroundBrush(ground);
        QGraphicsView view(&scene);
        plainView(view);
        view.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        view.resize(window);
        const QTransform scale =
            QTransform::fromScale(window.width() / 600.0, window.height() / 1000.0);
        view.setTransform(scale);
        auto* piece = new SvgArt(file, box.size());
        piece->setPos(box.topLeft());
        scene.addItem(piece);
        view.show();
        QCoreApplication::processEvents();
        const QImage seen = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);

        QImage expected(seen.size(), QImage::Format_RGB32);
        expected.fill(ground);
        QPainter painter(&expected);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setTransform(QTransform::fromTranslate(box.x(), box.y()) * scale);
        SvgArt::renderer(file)->render(&painter, QRectF(QPointF(), box.size()));
        painter.end();
        int apart = 0;
        for (int y = 0; y < seen.height(); ++y) {
            for (int x = 0; x < seen.width(); ++x) {
                const QRgb a = seen.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                // The cached picture is blended once more than a straight render: a step of
                // rounding at most.
                if (qAbs(qRed(a) - qRed(b)) > 3 || qAbs(qGreen(a) - qGreen(b)) > 3 ||
                    qAbs(qBlue(a) - qBlue(b)) > 3)
                    ++apart;
            }
        }
        QVERIFY2(apart == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(apart)));
    }
};

QTEST_MAIN(TstBackdrop)
#include "tst_backdrop.moc"
