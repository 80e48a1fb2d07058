/*
 * Sends synthetic mouse and wheel events to a ScrollArea and checks where its content comes to
 * rest. All tests but the last build a Fixture, which puts the area and a black sheet into a
 * scene, and the events go straight to that scene. The result is read from the content's y, which
 * is the negative of the scroll offset. Drags need scrollOn() first, and since content can keep
 * moving after the button is lifted, the tests poll isMoving() or y until it has settled. The last
 * test goes through a shown Stage, with real view coordinates.
 */
#include "DesktopUrls.h"
#include "platform/Node.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtTest>

namespace {

// Content that draws a solid sheet, so clipping shows in pixels.
class Sheet : public Node {
public:
    explicit Sheet(QSizeF size) {
        // Qt does not call paint() on an item that has this flag set, so it has to be cleared for
        // the sheet to appear.
        setFlag(ItemHasNoContents, false);
        setSize(size);
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->fillRect(boundingRect(), Qt::black);
    }
};

// A drag by `dy` in `steps` moves, `msPerStep` apart.
void drag(QGraphicsScene* scene, QPointF from, qreal dy, int steps, int msPerStep) {
    sendMouse(scene, QEvent::GraphicsSceneMousePress, from);
    for (int i = 1; i <= steps; ++i) {
        // With no wait the moves follow each other at once, which makes a flick; with a wait the
        // pace is set by the timer.
        if (msPerStep > 0)
            QTest::qWait(msPerStep);
        // Multiplying before dividing makes the last move land on dy itself: for -200 in 10 steps
        // the offsets are -20, -40 and so on to -200. The release is then at the same point and
        // adds no distance.
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, from + QPointF(0, dy * i / steps));
    }
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, from + QPointF(0, dy));
}

// The area covers x 50 to 550 and y 100 to 700 in the scene, so the points the tests press have to
// lie in that box.
struct Fixture {
    QGraphicsScene scene{0, 0, 600, 1000};
    Node* body = new Node(QStringLiteral("bdy"));
    ScrollArea* area = nullptr;
    Sheet* content = nullptr;
    // The default height of 2000 in an area 600 high leaves 1400 units to scroll, which is where
    // the -1400 in the tests below comes from.
    Fixture(qreal contentHeight = 2000) {
        scene.addItem(body);
        area = body->add(new ScrollArea(QSizeF(500, 600)), QStringLiteral("scroller"),
                         QPointF(50, 100));
        content = new Sheet(QSizeF(500, contentHeight));
        area->setContent(content);
    }
};

} // namespace

class TstScrollArea : public QObject {
    Q_OBJECT
private slots:
    void dragMovesTheContent() {
        Fixture f;
        f.area->scrollOn();
        drag(&f.scene, QPointF(300, 600), -200, 10, 30);
        QTRY_VERIFY(!f.area->isMoving());
        // The pointer travels 200 units and up to 10 may be lost. There is no bound on the other
        // side, because momentum may carry the content further.
        QVERIFY2(f.content->y() <= -190, qPrintable(QString::number(f.content->y())));
        QCOMPARE(f.area->scrollOffset(), -f.content->y());
    }

    void flingKeepsGoing() {
        Fixture f(6000);
        f.area->scrollOn();
        // A quick flick: the moves come back to back, however busy the machine is.
        drag(&f.scene, QPointF(300, 600), -150, 6, 0);
        // Asked directly after the release, before events are processed again, so it shows that
        // the lift itself started the movement.
        QVERIFY(f.area->isMoving());
        QTRY_VERIFY(!f.area->isMoving());
        // The drag alone accounts for 150 units; going past 250 takes at least 100 more after the
        // lift.
        QVERIFY2(f.content->y() < -250, qPrintable(QString::number(f.content->y())));
    }

    void restingBeforeLiftLeavesNoMomentum() {
        Fixture f(6000);
        f.area->scrollOn();
        sendMouse(&f.scene, QEvent::GraphicsSceneMousePress, QPointF(300, 600));
        for (int i = 1; i <= 5; ++i) {
            QTest::qWait(10);
            sendMouse(&f.scene, QEvent::GraphicsSceneMouseMove, QPointF(300, 600 - 30 * i));
        }
        // The button is still down during this pause, so the speed of the earlier moves is stale
        // by the time of the release.
        QTest::qWait(200);
        const qreal before = f.content->y();
        // 450 is 600 - 30 * 5, the place of the last move, so the release brings no movement of
        // its own.
        sendMouse(&f.scene, QEvent::GraphicsSceneMouseRelease, QPointF(300, 450));
        QVERIFY(!f.area->isMoving());
        QCOMPARE(f.content->y(), before);
    }

    // Past either end the content follows less, and springs back on release.
    void springsBackAtTheEnds_data() {
        QTest::addColumn<qreal>("dy");
        QTest::addColumn<qreal>("rest");
        QTest::addRow("past the top") << 300.0 << 0.0;
        // The end of the range is -(2000 - 600) = -1400, well short of the 3000 units dragged.
        QTest::addRow("past the bottom") << -3000.0 << -1400.0;
    }
    void springsBackAtTheEnds() {
        QFETCH(qreal, dy);
        QFETCH(qreal, rest);
        Fixture f;
        f.area->scrollOn();
        sendMouse(&f.scene, QEvent::GraphicsSceneMousePress, QPointF(300, 400));
        for (int i = 1; i <= 10; ++i)
            sendMouse(&f.scene, QEvent::GraphicsSceneMouseMove, QPointF(300, 400 + dy * i / 10));
        // Read while the button is still down, since the release starts the way back.
        const qreal stretched = f.content->y();
        // Dragged down by 300, the content must lie between 0 and 300, so it follows but lags.
        // Dragged up by 3000, it must have passed its end at -1400.
        QVERIFY(dy > 0 ? stretched > 0 && stretched < dy : stretched < rest);
        QVERIFY(qAbs(stretched - rest) < qAbs(dy));
        sendMouse(&f.scene, QEvent::GraphicsSceneMouseRelease, QPointF(300, 400 + dy));
        QTRY_COMPARE(f.content->y(), rest);
    }

    void shortContentDoesNotScroll() {
        Fixture f(300);
        f.area->scrollOn();
        // 300 - 600 would be negative; the range has to stop at zero.
        QCOMPARE(f.area->maxOffset(), 0.0);
        drag(&f.scene, QPointF(300, 300), -200, 5, 0);
        QTRY_COMPARE(f.content->y(), 0.0);
    }

    void scrollOffIgnoresNewDrags() {
        Fixture f;
        f.area->scrollOn();
        f.area->scrollOff();
        drag(&f.scene, QPointF(300, 600), -300, 10, 0);
        QCOMPARE(f.content->y(), 0.0);
        // Turning scrolling on again shows that scrollOff() is not final and that the ignored drag
        // left nothing behind.
        f.area->scrollOn();
        drag(&f.scene, QPointF(300, 600), -300, 10, 0);
        QTRY_VERIFY(!f.area->isMoving());
        QVERIFY(f.content->y() < -250);
    }

    // A drag that starts on a part of the content moves the content; the part still
    // sees its press and release, so it can tell a tap from a drag.
    void partsOfTheContentKeepTheirPresses() {
        Fixture f;
        // At 400 in the content the row covers y 500 to 560 in the scene, so the press at 530
        // lands on it.
        auto* row = f.content->add(new Node, QStringLiteral("row"), QPointF(0, 400));
        row->setSize(QSizeF(500, 60));
        row->setTouchable(true);
        QSignalSpy pressed(row, &Node::pressed);
        QSignalSpy released(row, &Node::released);
        QSignalSpy left(row, &Node::left);
        f.area->scrollOn();
        drag(&f.scene, QPointF(300, 530), -100, 10, 0);
        QCOMPARE(pressed.count(), 1);
        // The press may end either as released or as left; what counts is that exactly one of them
        // comes.
        QCOMPARE(released.count() + left.count(), 1);
        QTRY_VERIFY(!f.area->isMoving());
        QVERIFY(f.content->y() <= -95);
    }

    // News text in an area: a drag that starts on a link scrolls and opens nothing; a tap opens.
    void linksUnderADrag() {
        const DesktopUrls sink({QStringLiteral("https")});
        Fixture f(0);
        auto* field = new TextField(QSizeF(500, 100));
        // The field has to grow with its 40 lines, otherwise its height of 100 would leave nothing
        // to scroll.
        field->setSizeToText(true);
        QString html;
        for (int i = 0; i < 40; ++i)
            html +=
                QStringLiteral("<a href=\"https://example.org/%1\">example.org/%1</a><br>").arg(i);
        field->setHtml(html);
        TextFormat format;
        format.family = QStringLiteral("Franklin Gothic Medium");
        format.size = 30;
        format.alignment = Qt::AlignLeft;
        field->setBaseFormat(format);
        // The field takes the place of the fixture's sheet, so the position is read from
        // field->y() from here on.
        f.area->setContent(field);
        f.area->scrollOn();
        QVERIFY(f.area->maxOffset() > 300);

        // This is (90, 115) in the scene, so the drag of -200 ends at y -85, outside the area, and
        // must still scroll.
        const QPointF onLink = field->mapToScene(QPointF(40, 15));
        drag(&f.scene, onLink, -200, 10, 0);
        QTRY_VERIFY(!f.area->isMoving());
        QVERIFY(field->y() < -150);
        QCOMPARE(sink.opened.size(), 0);

        const QPointF tapAt(onLink.x(), 400);
        sendMouse(&f.scene, QEvent::GraphicsSceneMousePress, tapAt);
        sendMouse(&f.scene, QEvent::GraphicsSceneMouseRelease, tapAt);
        QCOMPARE(sink.opened.size(), 1);
        // Which link lies under the tap depends on how far the content went, so only the common
        // start of the address is compared.
        QVERIFY(sink.opened.first().toString().startsWith(QStringLiteral("https://example.org/")));
    }

    void scrollToIsClamped_data() {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("y");
        QTest::addRow("middle") << 500.0 << -500.0;
        QTest::addRow("before the start") << -100.0 << 0.0;
        QTest::addRow("past the end") << 9000.0 << -1400.0;
    }
    void scrollToIsClamped() {
        QFETCH(qreal, offset);
        QFETCH(qreal, y);
        Fixture f;
        f.area->scrollTo(offset);
        QCOMPARE(f.content->y(), y);
        // Going back to the start gives the second call a distance to cover; otherwise the content
        // would already be at y.
        f.area->scrollTo(0);
        f.area->scrollTo(offset, true);
        // With true as second argument the target may be reached over time, so it is polled,
        // unlike the direct call above.
        QTRY_COMPARE(f.content->y(), y);
    }

    void wheelScrolls() {
        Fixture f;
        f.area->scrollOn();
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setScenePos(QPointF(300, 400));
        wheel.setDelta(-240);
        wheel.setOrientation(Qt::Vertical);
        wheel.setAccepted(false);
        QApplication::sendEvent(&f.scene, &wheel);
        // Qt reports 120 for one wheel notch, so -240 is two notches, at 60 units each.
        QTRY_COMPARE(f.content->y(), -120.0);

        // A touchpad's pixels, on a window at half the design size, are two units each.
        Stage stage(QSizeF(600, 1000));
        stage.resize(300, 500);
        stage.setScene(&f.scene);
        stage.setTransform(QTransform::fromScale(0.5, 0.5));
        QGraphicsSceneWheelEvent pad(QEvent::GraphicsSceneWheel);
        pad.setScenePos(QPointF(300, 400));
        // The widget ties the event to the stage, whose scale turns pixels into scene units.
        pad.setWidget(stage.viewport());
        pad.setScreenPos(stage.viewport()->mapToGlobal(stage.mapFromScene(QPointF(300, 400))));
        pad.setPixelDelta(QPoint(0, -30));
        pad.setDelta(-30);
        pad.setOrientation(Qt::Vertical);
        pad.setAccepted(false);
        QApplication::sendEvent(&f.scene, &pad);
        // 30 pixels at scale 0.5 are 60 units, so -120 becomes -180. It is compared without
        // polling, so pixel scrolling must take effect at once.
        QCOMPARE(f.content->y(), -180.0);
        stage.setScene(nullptr);
    }

    // Only what lies inside the area's box is drawn.
    void clipsItsContent() {
        Fixture f;
        QImage img(600, 1000, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            // The block ends the painter before the image's pixels are read.
            QPainter p(&img);
            f.scene.render(&p, QRectF(0, 0, 600, 1000), QRectF(0, 0, 600, 1000));
        }
        QCOMPARE(QColor(img.pixel(300, 400)), QColor(Qt::black));
        QCOMPARE(QColor(img.pixel(300, 95)), QColor(Qt::white));
        // The sheet reaches down to y 2100, so this point and the one at 900 would be black
        // without clipping at 700.
        QCOMPARE(QColor(img.pixel(300, 705)), QColor(Qt::white));
        QCOMPARE(QColor(img.pixel(300, 900)), QColor(Qt::white));
    }

    // On the real window, dragged by the mouse across the stretched stage.
    void onTheStage() {
        Stage stage(QSizeF(600, 1000));
        stage.resize(360, 640);
        auto* body = new Node(QStringLiteral("bdy"));
        auto* area = body->add(new ScrollArea(QSizeF(500, 600)), QStringLiteral("scroller"),
                               QPointF(50, 100));
        auto* content = new Sheet(QSizeF(500, 3000));
        area->setContent(content);
        area->scrollOn();
        stage.setRoot(body);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        const QPoint from = stage.mapFromScene(QPointF(300, 600));
        const QPoint to = stage.mapFromScene(QPointF(300, 300));
        QTest::mousePress(stage.viewport(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(stage.viewport(), from + (to - from) * i / 10, 10);
        // Resting before the lift takes the momentum away, so the content should stop where the
        // pointer left it, 300 units up.
        QTest::qWait(150);
        QTest::mouseRelease(stage.viewport(), Qt::LeftButton, {}, to);
        QTRY_VERIFY(!area->isMoving());
        // Mouse positions are whole pixels, and on this smaller window each is worth more than one
        // unit, hence the tolerance.
        QVERIFY2(qAbs(content->y() + 300) < 8, qPrintable(QString::number(content->y())));
    }
};

QTEST_MAIN(TstScrollArea)
#include "tst_scrollarea.moc"
