#include "platform/Backdrop.h"
#include "platform/SvgArt.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QtTest>

#include <functional>

namespace {
// A screen's art at the window's scale: a background and a frame under moving rows, the frame's
// edge and corner ornaments over them, and a tile at a fraction of a pixel.
struct Screenful {
    Screenful() {
        scene.setSceneRect(0, 0, 600, 1000);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
        pieces << art("hme_bg.svg", {0, 0, 600, 1000}) << art("hme_tile.svg", {16.3, 864.6, 92, 92})
               << art("hme_list.svg", {20, 170, 560, 590});
        rows = scene.addSimpleText(QStringLiteral("1  The Opening\n2  The Cow\n3  The Family"));
        rows->setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
        rows->setPos(60, 200);
        over = new Backdrop({600, 1000});
        over->setZValue(1);
        scene.addItem(over);
        tops << art("hme_list_edge.svg", {20, 170, 560, 590})
             << art("hme_frame_orn.svg", {20, 170, 560, 590});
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
    QImage shot() {
        QCoreApplication::processEvents();
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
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

class TstBackdrop : public QObject {
    Q_OBJECT
private slots:
    // Composed or piece by piece, the window shows the same pixels, also after the art or the
    // content over it has changed.
    void looksTheSameAsItsPieces_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("at rest") << Change([](Screenful&) {});
        QTest::newRow("rows scrolled")
            << Change([](Screenful& s) { s.rows->setY(s.rows->y() - 37.4); });
        QTest::newRow("piece moved") << Change([](Screenful& s) { s.pieces[1]->setX(120.7); });
        QTest::newRow("piece faded") << Change([](Screenful& s) { s.pieces[2]->setOpacity(0.4); });
        QTest::newRow("piece hidden") << Change([](Screenful& s) { s.tops[1]->setVisible(false); });
        QTest::newRow("window scaled") << Change([](Screenful& s) { s.resize(540, 900); });
    }
    void looksTheSameAsItsPieces() {
        QFETCH(Change, change);
        Screenful composed;
        composed.compose();
        composed.shot();
        change(composed);
        const QImage seen = composed.shot();

        // Shown once before the change too: a piece's own cached picture keeps the fraction of a
        // pixel it was first drawn at, composed or not.
        Screenful drawn;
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
};

QTEST_MAIN(TstBackdrop)
#include "tst_backdrop.moc"
