/*
 * Drives a Timeline over small trees of named nodes and checks where its steps land in time and
 * which values the nodes carry. Nodes are built first at their resting geometry, because a step
 * without an explicit end runs from its start value back to that rest. Most tests call start() and
 * then pause(), so that setCurrentTime() moves time by hand and results don't depend on the
 * machine's speed; one test runs on the real clock. Offsets are seconds relative to the end of the
 * sequence so far, while positions and durations read back are whole milliseconds.
 */
#include "platform/Node.h"
#include "platform/Timeline.h"

#include <QtTest>

namespace {
// The position given here becomes the resting value that a step returns to, so it must be set
// before the timeline is built.
Node* part(Node* parent, const QString& name, QPointF pos, QSizeF size = {100, 50}) {
    auto* node = parent->add(new Node, name, pos);
    node->setSize(size);
    return node;
}

// Leaves `to` unset, so the step ends at the part's resting value unless the caller fills it in.
// An invalid `from` means no start value of its own.
Timeline::Step step(QStringList parts, QByteArray property, QVariant from, qreal duration,
                    std::optional<qreal> offset = std::nullopt) {
    Timeline::Step s;
    s.parts = std::move(parts);
    s.property = std::move(property);
    s.from = std::move(from);
    s.duration = duration;
    // Linear easing keeps midpoints easy to work out: halfway from 630 to 30 is exactly 330.
    s.easing = QEasingCurve(QEasingCurve::Linear);
    s.offset = offset;
    return s;
}
} // namespace

class TstTimeline : public QObject {
    Q_OBJECT
private slots:
    void offsetsPlaceSteps_data() {
        QTest::addColumn<QList<qreal>>("durations");
        QTest::addColumn<QList<qreal>>("offsets"); // NaN: no offset
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<int>("total");
        // A QList<qreal> cell can't hold a missing value, so NaN marks it and the test turns it
        // back into std::nullopt.
        const qreal none = qQNaN();
        QTest::addRow("one after another")
            << QList<qreal>{1, 1, 2} << QList<qreal>{none, none, none} << QList<int>{0, 1000, 2000}
            << 4000;
        // The second step starts at 1000 - 500 = 500 and ends at 2500; the third starts at 2500 -
        // 500 = 2000 and ends at 3000.
        QTest::addRow("half overlap") << QList<qreal>{1, 2, 1} << QList<qreal>{none, -0.5, -0.5}
                                      << QList<int>{0, 500, 2000} << 3000;
        // A step that ends early does not pull the end of the sequence back.
        QTest::addRow("short inside long")
            << QList<qreal>{2, 0.5, 1} << QList<qreal>{none, -1.5, none} << QList<int>{0, 500, 2000}
            << 3000;
        QTest::addRow("together") << QList<qreal>{1, 1} << QList<qreal>{none, -1}
                                  << QList<int>{0, 0} << 1000;
        // The sequence is still empty, so -3 would give -3000 ms; the start is clamped to 0 and
        // the full second is kept.
        QTest::addRow("offset before zero starts at zero")
            << QList<qreal>{1} << QList<qreal>{-3} << QList<int>{0} << 1000;
        // Rounding must come after the sums in seconds. The third start is 0.58667 - 0.29333 =
        // 0.29333, so 293; adding up already rounded parts would give 587 - 293 = 294.
        QTest::addRow("thirds stay whole")
            << QList<qreal>{0.44, 0.44, 0.44} << QList<qreal>{none, -0.44 / 1.5, -0.44 / 1.5}
            << QList<int>{0, 147, 293} << 733;
    }
    void offsetsPlaceSteps() {
        QFETCH(QList<qreal>, durations);
        QFETCH(QList<qreal>, offsets);
        QFETCH(QList<int>, starts);
        QFETCH(int, total);
        // Declared before the timeline, so the timeline is destroyed first and never outlives the
        // tree it animates.
        Node root("root");
        QList<Timeline::Step> steps;
        for (int i = 0; i < durations.size(); ++i) {
            const QString name = "p" + QString::number(i);
            part(&root, name, {10, 20});
            steps.append(step({name}, "x", 500.0, durations[i],
                              qIsNaN(offsets[i]) ? std::nullopt : std::optional(offsets[i])));
        }
        Timeline timeline(&root, steps);
        QCOMPARE(timeline.duration(), total);
        timeline.start();
        timeline.pause();
        // Forward through every step's last waiting moment and its end, checking all parts.
        QList<int> times;
        for (int i = 0; i < starts.size(); ++i) {
            QCOMPARE(timeline.stepStart(i), starts[i]);
            // One millisecond before the start catches a step that begins early; the end catches
            // one that stops short of its rest.
            times << starts[i] - 1 << timeline.stepEnd(i);
        }
        // Overlapping steps don't end in list order: in "short inside long" the ends are 2000,
        // 1000, 3000. Sorting keeps the seeks moving forward.
        std::sort(times.begin(), times.end());
        for (int t : times) {
            // A step starting at 0 has no waiting moment, and its entry is -1.
            if (t < 0)
                continue;
            timeline.setCurrentTime(t);
            for (int i = 0; i < starts.size(); ++i) {
                const qreal x = root.child(QString("p%1").arg(i))->x();
                if (t < starts[i])
                    QCOMPARE(x, 500.0); // waits at its start value
                else if (t >= timeline.stepEnd(i))
                    QCOMPARE(x, 10.0);
            }
        }
    }

    void startValuesFirstThenRest() {
        Node root("root");
        auto* a = part(&root, "a", {10, 20});
        auto* b = part(&root, "b", {30, 40});
        a->setOpacity(0.8);
        Timeline::Step fade = step({"a"}, "opacity", 0.0, 1);
        Timeline::Step slide = step({"b"}, "x", QVariant(), 1);
        // The function receives the resting x, 30, and returns the start value, 630.
        slide.fromFn = [](QGraphicsObject*, const QVariant& rest) { return rest.toReal() + 600; };
        Timeline::Step lift = step({"b"}, "y", QVariant(), 1);
        lift.to = 0.0; // explicit end instead of the resting value
        Timeline timeline(&root, {fade, slide, lift});
        QCOMPARE(timeline.duration(), 3000);
        QCOMPARE(b->x(), 30.0); // nothing moves before start()

        timeline.start();
        timeline.pause();
        // Start values apply at start(), even for a step whose turn comes later: slide begins at
        // 1000, yet b already stands at 630. Lift has no start value, so y stays at 40 until its
        // turn.
        QCOMPARE(a->opacity(), 0.0);
        QCOMPARE(b->x(), 630.0);
        QCOMPARE(b->y(), 40.0);
        timeline.setCurrentTime(500);
        // Halfway through fade, from 0 to the resting 0.8.
        QVERIFY(qFuzzyCompare(a->opacity(), 0.4));
        QCOMPARE(b->x(), 630.0);
        timeline.setCurrentTime(1500);
        QCOMPARE(a->opacity(), 0.8);
        QCOMPARE(b->x(), 330.0);
        timeline.setCurrentTime(3000);
        QCOMPARE(b->x(), 30.0);
        QCOMPARE(b->y(), 0.0);
    }

    void endIsReportedOnce() {
        Node root("root");
        part(&root, "a", {10, 20});
        // The second step starts at 500 and ends at 1500, which makes 1499 the last unfinished
        // moment.
        Timeline timeline(&root, {step({"a"}, "x", 300.0, 1), step({"a"}, "y", 300.0, 1, -0.5)});
        QSignalSpy spy(&timeline, &Timeline::finished);
        timeline.start();
        timeline.pause();
        timeline.setCurrentTime(1499);
        QCOMPARE(spy.count(), 0);
        timeline.setCurrentTime(1500);
        QCOMPARE(spy.count(), 1);
        QVERIFY(timeline.isFinished());
        // Seeking to the end again must not emit finished a second time.
        timeline.setCurrentTime(1500);
        QCOMPARE(spy.count(), 1);
    }

    void playsOnTheClock() {
        Node root("root");
        auto* a = part(&root, "a", {10, 20});
        // Two steps of 50 ms. The generous wait below is a ceiling for slow machines, as it
        // returns once the signal arrives.
        Timeline timeline(&root, {step({"a"}, "x", 600.0, 0.05), step({"a"}, "y", 900.0, 0.05)});
        QSignalSpy spy(&timeline, &Timeline::finished);
        timeline.start();
        QVERIFY(timeline.isRunning());
        QVERIFY(spy.wait(10000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(a->pos(), QPointF(10, 20));
    }

    void zeroLengthEndsBeforeStartReturns() {
        Node root("root");
        auto* a = part(&root, "a", {10, 20});
        a->setOpacity(0.5);
        // With nothing but zero lengths the sequence ends at 0, so the offset of -1 is clamped to
        // 0 as well.
        Timeline::Step lift = step({"a"}, "y", 900.0, 0, -1);
        lift.to = 5.0;
        Timeline timeline(&root,
                          {step({"a"}, "x", 600.0, 0), step({"a"}, "opacity", 0.0, 0), lift});
        QCOMPARE(timeline.duration(), 0);
        QList<QPointF> seen;
        // Connected before start() because the signal is emitted inside that call. Recording the
        // position in the slot shows that end values are in place before listeners run, and the
        // list's length shows a single emission.
        connect(&timeline, &Timeline::finished, this, [&] { seen << a->pos(); });
        timeline.start();
        QCOMPARE(seen, QList<QPointF>{QPointF(10, 5)});
        QCOMPARE(a->opacity(), 0.5);
        QVERIFY(timeline.isFinished());
    }

    void missingPartIsLoggedAndKeepsItsTime() {
        Node root("root");
        auto* a = part(&root, "a", {10, 20});
        // Must be registered before the message is logged; the test also fails if no such message
        // arrives.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("no part ghost"));
        Timeline timeline(&root,
                          {step({"ghost"}, "x", 600.0, 1), step({"a", "ghost"}, "x", 600.0, 1)});
        // The step whose sole part is missing still fills its second, so later steps keep their
        // places.
        QCOMPARE(timeline.duration(), 2000);
        QSignalSpy spy(&timeline, &Timeline::finished);
        timeline.start();
        timeline.pause();
        timeline.setCurrentTime(999);
        // The second step names a missing part too, but still animates the one that exists: a
        // waits at 600 until 1000.
        QCOMPARE(a->x(), 600.0);
        timeline.setCurrentTime(2000);
        QCOMPARE(a->x(), 10.0);
        QCOMPARE(spy.count(), 1);
    }

    void pathsNameNestedParts() {
        Node root("root");
        // Creation order matters: hdr comes before bdy, so a bare "selPge" resolves to the one
        // under hdr, and a path is needed to reach the other.
        auto* other = part(&root, "hdr", {0, 0});
        auto* body = part(&root, "bdy", {0, 100});
        auto* decoy = part(other, "selPge", {1, 1});
        auto* inner = part(body, "selPge", {5, 5});
        QCOMPARE(Timeline::find(&root, "bdy/selPge"), inner);
        QCOMPARE(Timeline::find(&root, "selPge"), decoy); // breadth first: header came first
        QCOMPARE(Timeline::find(&root, "bdy/nothing"), nullptr);
        Timeline timeline(&root, {step({"bdy/selPge"}, "opacity", 0.0, 1)});
        timeline.start();
        timeline.pause();
        QCOMPARE(inner->opacity(), 0.0);
        QCOMPARE(decoy->opacity(), 1.0);
    }

    void partDestroyedWhilePlaying() {
        Node root("root");
        auto* a = part(&root, "a", {10, 20});
        auto* b = part(&root, "b", {10, 20});
        Timeline timeline(&root, {step({"a", "b"}, "x", 600.0, 1), step({"a"}, "y", 600.0, 1)});
        QSignalSpy spy(&timeline, &Timeline::finished);
        timeline.start();
        timeline.pause();
        timeline.setCurrentTime(500);
        // Deleted in the middle of a step it shares with b, and before a step that targets it
        // alone. Neither may touch the dead node.
        delete a;
        timeline.setCurrentTime(1500);
        QCOMPARE(b->x(), 10.0);
        // The second step has no part left but still runs its length, so the end stays at 2000.
        timeline.setCurrentTime(2000);
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TstTimeline)
#include "tst_timeline.moc"
