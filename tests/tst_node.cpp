/*
 * Checks the base component of the interface on its own: repainting, animated properties, tint,
 * lookup by name, states and touch handling. Two small subclasses, one with a life-cycle update
 * and one without, feed compile-time checks of who may call update(). The other checks run on bare
 * nodes, on a scene with a view where real pixels matter, or on a scene alone where presses are
 * sent to it directly.
 */
#include "platform/Node.h"
#include "Shown.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPropertyAnimation>
#include <QtTest>

#include <type_traits>
#include <utility>

namespace {

// A component that draws itself and has no life-cycle update of its own.
class Swatch : public Node {
public:
    Swatch() {
        // Qt does not call paint() on an item while this flag is set, so a component that draws
        // itself has to clear it.
        setFlag(ItemHasNoContents, false);
        setSize({100, 100});
    }
    // Storing the colour schedules no painting by itself. With repaintIt false the item holds a
    // new colour that the window has not been told about.
    void setColour(const QColor& colour, bool repaintIt) {
        m_colour = colour;
        if (repaintIt)
            repaint();
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->fillRect(boundingRect(), m_colour);
    }

private:
    // White is also what the repaint test waits for before it changes the colour, so the two must
    // stay in step.
    QColor m_colour = Qt::white;
};

// A component with a life-cycle update.
class Lived : public Node {
public:
    void update() override {}
};

// The fallback answer is false. It stands whenever the specialisation below cannot be formed for
// the type.
template <class T, class = void> struct CanCallUpdate : std::false_type {};
// Chosen only if calling update() without arguments on a T is valid, access rights included. For
// Swatch the name resolves to Node's private method, which rules this version out silently and
// leaves the fallback.
template <class T>
struct CanCallUpdate<T, std::void_t<decltype(std::declval<T&>().update())>> : std::true_type {};

// `update()` in a component without one of its own would read as QGraphicsItem's repaint and
// land in the empty life-cycle update: it does not compile. Components with one call theirs.
static_assert(!CanCallUpdate<Swatch>::value, "Node's life-cycle update must stay private");
// The counterpart for Lived guards against a check that would answer false for every type.
static_assert(CanCallUpdate<Lived>::value, "a component's own update stays callable");

} // namespace

class TstNode : public QObject {
    Q_OBJECT
private slots:
    // What the window shows changes with repaint(), and only with it.
    void repaintReachesTheWindow_data() {
        QTest::addColumn<bool>("repaintIt");
        QTest::addRow("repainted") << true;
        QTest::addRow("not repainted") << false;
    }
    // Both rows change the colour and differ only in the call to repaint(), so a difference in the
    // window can come from that call alone.
    void repaintReachesTheWindow() {
        QFETCH(bool, repaintIt);
        QGraphicsScene scene(0, 0, 100, 100);
        auto* swatch = new Swatch;
        scene.addItem(swatch);
        QGraphicsView view(&scene);
        // Without frame and scroll bars the 100 by 100 view shows the 100 by 100 scene point for
        // point, so the middle of the item is the middle of the window.
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(100, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint middle = shownRect(swatch, &view).center();
        // The first painting must be complete before the spy below is made, or its late change
        // reports would be taken for a repaint.
        QTRY_COMPARE(shownPixels(&view).pixelColor(middle), QColor(Qt::white));

        QSignalSpy changed(&scene, &QGraphicsScene::changed);
        swatch->setColour(Qt::red, repaintIt);
        if (repaintIt) {
            QTRY_COMPARE(shownPixels(&view).pixelColor(middle), QColor(Qt::red));
        } else {
            // The scene reports every change to be painted on the next turn of the loop.
            QVERIFY(!changed.wait(100));
            QCOMPARE(shownPixels(&view).pixelColor(middle), QColor(Qt::white));
        }
    }

    // The properties the entry animations move, driven by the animation framework itself.
    void animatableProperties_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<QVariant>("half");
        QTest::addRow("pos") << QByteArray("pos") << QVariant(QPointF(0, 0))
                             << QVariant(QPointF(100, -40)) << QVariant(QPointF(50, -20));
        QTest::addRow("x") << QByteArray("x") << QVariant(-600.0) << QVariant(0.0)
                           << QVariant(-300.0);
        QTest::addRow("y") << QByteArray("y") << QVariant(1000.0) << QVariant(0.0)
                           << QVariant(500.0);
        QTest::addRow("opacity") << QByteArray("opacity") << QVariant(0.0) << QVariant(1.0)
                                 << QVariant(0.5);
        QTest::addRow("rotation") << QByteArray("rotation") << QVariant(0.0) << QVariant(360.0)
                                  << QVariant(180.0);
        QTest::addRow("scale") << QByteArray("scale") << QVariant(0.0) << QVariant(1.0)
                               << QVariant(0.5);
        QTest::addRow("tint") << QByteArray("tint") << QVariant(0.0) << QVariant(1.0)
                              << QVariant(0.5);
    }
    // The property is addressed by name, as the animations do, so a renamed or read-only property
    // fails here.
    void animatableProperties() {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(QVariant, half);
        Node node(QStringLiteral("m101"));
        QPropertyAnimation anim(&node, property);
        anim.setStartValue(from);
        anim.setEndValue(to);
        anim.setDuration(1000);
        anim.start();
        // Pausing stops the clock, so setCurrentTime alone decides the moment. With the default
        // linear curve 500 of 1000 ms is exactly half way: pos from (0, 0) to (100, -40) stands at
        // (50, -20).
        anim.pause();
        anim.setCurrentTime(500);
        QCOMPARE(node.property(property), half);
        anim.setCurrentTime(1000);
        QCOMPARE(node.property(property), to);
    }

    // A graphics effect makes Qt draw the item through an extra pixmap, so a tint of 0 has to
    // remove the effect instead of keeping one that does nothing.
    void tintAtRestLeavesNoEffect() {
        Node node;
        node.setTint(1);
        QVERIFY(node.graphicsEffect());
        node.setTint(0);
        QVERIFY(!node.graphicsEffect());
    }

    // btnOk sits under ftr, not directly under the screen, so finding it from the screen proves
    // that the lookup goes down through the levels. Its position stays relative to ftr.
    void childLookup() {
        Node screen(QStringLiteral("hme"));
        auto* footer = screen.add(new Node, QStringLiteral("ftr"));
        auto* ok = footer->add(new Node, QStringLiteral("btnOk"), QPointF(10, 20));
        QCOMPARE(screen.child(QStringLiteral("btnOk")), ok);
        QCOMPARE(ok->pos(), QPointF(10, 20));
        QVERIFY(!screen.findChild<Node>(QStringLiteral("btnNo")));
    }

    // The first state added becomes the current one, and adding a second must leave its layer
    // hidden.
    void statesShowOneLayer() {
        Node btn;
        auto* fa = new Node;
        auto* en = new Node;
        btn.addState(QStringLiteral("fa"), fa);
        btn.addState(QStringLiteral("en"), en);
        QCOMPARE(btn.state(), QStringLiteral("fa"));
        QVERIFY(fa->isVisible() && !en->isVisible());
        btn.setState(QStringLiteral("en"));
        QVERIFY(!fa->isVisible() && en->isVisible());
        // The expected message is registered before the call that causes it, and the test also
        // fails if it does not come. An unknown state changes nothing, so "en" stays.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("no state de"));
        btn.setState(QStringLiteral("de"));
        QCOMPARE(btn.state(), QStringLiteral("en"));
        btn.gotoFirstState();
        QVERIFY(fa->isVisible() && !en->isVisible());
    }

    // A layer blind to touches lets presses through to what lies beneath it.
    void touchBlindLayerPassesPresses() {
        QGraphicsScene scene(0, 0, 600, 1000);
        auto* screen = new Node(QStringLiteral("hme"));
        scene.addItem(screen);
        auto* btn = screen->add(new Node, QStringLiteral("btnOk"), QPointF(100, 100));
        btn->setSize(QSizeF(100, 100));
        btn->setTouchable(true);
        // Added after the button with the same stacking value, so it lies on top and covers the
        // whole scene, including the press point at (150, 150) inside the button.
        auto* mask = screen->add(new Node, QStringLiteral("btnMsk"));
        mask->setSize(QSizeF(600, 1000));
        mask->setTouchable(true);
        QSignalSpy pressed(btn, &Node::pressed);
        sendMouse(&scene, QEvent::GraphicsSceneMousePress, QPointF(150, 150));
        // The release ends the mask's hold on the mouse, so that the next press is delivered
        // afresh.
        sendMouse(&scene, QEvent::GraphicsSceneMouseRelease, QPointF(150, 150));
        QCOMPARE(pressed.count(), 0);
        mask->setTouchBlind(true);
        sendMouse(&scene, QEvent::GraphicsSceneMousePress, QPointF(150, 150));
        QCOMPARE(pressed.count(), 1);
    }
};

QTEST_MAIN(TstNode)
#include "tst_node.moc"
