/*
 * Pins down how the event bus behaves when its listeners change it from within. A send stores its
 * payload in the shared Evt::txt or Evt::dgt, then calls the listeners of that name before it
 * returns, and they read the payload from there. A subscription lasts as long as its EvtListener
 * handle and its owner object. Most tests log calls in a list and compare order as well as
 * content, because additions, removals and nested sends during a dispatch differ mainly in that.
 */
#include "ast/Evt.h"
#include "platform/RunState.h"

#include <QtTest>

#include <memory>

namespace {
// Event names of the bus's own; the bus knows no names.
const QString KEYPAD = QStringLiteral("keypad");
const QString PANEL = QStringLiteral("panel");
const QString NEWS = QStringLiteral("news");
const QString ENTRY = QStringLiteral("entry");
} // namespace

// The lambdas capture locals by reference, so the call log is declared ahead of the handles:
// locals go in reverse order, and the listeners are dropped before the log they write to.
class TstEvt : public QObject {
    Q_OBJECT
private slots:
    // Payloads and listeners are global and would otherwise carry over from one test to the next.
    void init() { RunState::reset(); }

    // Null, not just empty: a send without text leaves an empty string, which could not be told
    // from "never sent" by isEmpty().
    void payloadsStartUnset() {
        QVERIFY(Evt::txt.isNull());
        QCOMPARE(Evt::dgt, 0);
    }

    void dispatchIsSynchronousAndByName() {
        QStringList calls;
        EvtListener a =
            Evt::e.listen(KEYPAD, this, [&] { calls << "kbd:" + QString::number(Evt::dgt); });
        EvtListener b = Evt::e.listen(PANEL, this, [&] { calls << "stn:" + Evt::txt; });
        // Compared right after the send with no event loop in between, which only a direct call
        // can satisfy. The listener already sees 42, so the payload is stored first.
        Evt::sendInt(KEYPAD, 42);
        QCOMPARE(calls, QStringList{"kbd:42"});
        Evt::send(PANEL, "changed");
        QCOMPARE(calls, (QStringList{"kbd:42", "stn:changed"}));
        Evt::send("no_such_event", "x");
        QCOMPARE(calls.size(), 2);
    }

    // Each kind of send writes its own payload only. Leaving out the argument still writes:
    // send(NEWS) empties the text and keeps 17, sendInt(ENTRY) sets the number to 0.
    void eachSendLeavesTheOtherPayload() {
        Evt::sendInt(KEYPAD, 17);
        Evt::send(PANEL, "changed");
        QCOMPARE(Evt::dgt, 17);
        QCOMPARE(Evt::txt, QString("changed"));
        Evt::send(NEWS);
        QCOMPARE(Evt::dgt, 17);
        QVERIFY(Evt::txt.isEmpty());
        Evt::sendInt(ENTRY);
        QCOMPARE(Evt::dgt, 0);
        QVERIFY(Evt::txt.isEmpty());
    }

    void listenersMaySubscribeAndUnsubscribeWhileDispatching() {
        QStringList calls;
        // Declared before any subscription because the first lambda refers to all three.
        EvtListener self, victim, late;
        self = Evt::e.listen("tick", this, [&] {
            calls << "self";
            // The lambda goes on using its captures after removing itself, so the bus has to keep
            // the callable alive until it returns.
            self.remove();
            victim.remove();
            late = Evt::e.listen("tick", this, [&] { calls << "late"; });
        });
        victim = Evt::e.listen("tick", this, [&] { calls << "victim"; });
        EvtListener stay = Evt::e.listen("tick", this, [&] { calls << "stay"; });

        // The victim is removed before its turn and is skipped; "late" is added too late for this
        // round and comes last in the next.
        Evt::sendInt("tick");
        QCOMPARE(calls, (QStringList{"self", "stay"}));
        QVERIFY(!self.isActive());
        QVERIFY(!victim.isActive());
        QVERIFY(late.isActive());

        calls.clear();
        Evt::sendInt("tick");
        QCOMPARE(calls, (QStringList{"stay", "late"}));
    }

    // The subscription ends before the callback starts. Were it ended afterwards, the nested send
    // would call the listener again without end.
    void onceListenerIsGoneBeforeItRuns() {
        QStringList calls;
        EvtListener handle;
        handle = Evt::e.once(ENTRY, this, [&] {
            calls << (handle.isActive() ? "still there" : "gone");
            Evt::sendInt(ENTRY); // a nested send does not call it again
        });
        Evt::sendInt(ENTRY);
        Evt::sendInt(ENTRY);
        QCOMPARE(calls, QStringList{"gone"});
    }

    // An opener that enters a screen while its own event is dispatched: the screen listens for
    // the end of its entry, and an entry of no duration reports before the dispatch returns.
    void listenerAddedDuringDispatchHearsEverySendAfterIt() {
        QStringList calls;
        EvtListener entryDone, sameName;
        EvtListener opener = Evt::e.listen(KEYPAD, this, [&] {
            entryDone =
                Evt::e.listen(ENTRY, this, [&] { calls << "entry:" + QString::number(Evt::dgt); });
            // Added while the keypad event is dispatched: it missed that one, not the next.
            sameName = Evt::e.listen(KEYPAD, this, [&] { calls << "again"; });
            // The nested send is a new dispatch, so it reaches entryDone, added just above, after
            // the older "other". The keypad dispatch still under way passes sameName by.
            Evt::sendInt(ENTRY, 0);
        });
        EvtListener other = Evt::e.listen(ENTRY, this, [&] { calls << "other"; });
        Evt::sendInt(KEYPAD, 5);
        QCOMPARE(calls, (QStringList{"other", "entry:0"}));
        // Otherwise the second keypad event would subscribe both listeners anew.
        opener.remove();
        calls.clear();
        Evt::sendInt(KEYPAD, 6);
        Evt::sendInt(ENTRY, 0);
        QCOMPARE(calls, (QStringList{"again", "other", "entry:0"}));
    }

    // Two levels deep, and a listener added in the inner dispatch heard by the outer's next send.
    void addedInANestedDispatchHearsTheSendsThatFollow() {
        QStringList calls;
        // Held outside the lambda that fills it: a handle local to that lambda would drop the
        // listener before the outer send.
        EvtListener deep;
        EvtListener inner = Evt::e.listen("inner", this, [&] {
            deep = Evt::e.listen("deep", this, [&] { calls << "deep:" + Evt::txt; });
            Evt::send("deep", "from inner");
        });
        EvtListener outer = Evt::e.listen("outer", this, [&] {
            Evt::send("inner");
            Evt::send("deep", "from outer");
        });
        Evt::sendInt("outer");
        QCOMPARE(calls, (QStringList{"deep:from inner", "deep:from outer"}));
    }

    // Removed in a nested dispatch: the rest of the outer dispatch does not call it either.
    void removedDuringANestedDispatchHearsNothingMore() {
        QStringList calls;
        EvtListener first, victim;
        EvtListener killer = Evt::e.listen("kill", this, [&] { victim.remove(); });
        // Subscribed ahead of the victim, so the nested "kill" removes it while its turn in the
        // outer dispatch is still to come.
        first = Evt::e.listen("tick", this, [&] {
            calls << "first";
            Evt::sendInt("kill");
            Evt::sendInt("late");
        });
        victim = Evt::e.listen("tick", this, [&] { calls << "victim"; });
        EvtListener victimLate = Evt::e.listen("late", this, [&] {
            calls << (victim.isActive() ? "victim still there" : "victim gone");
        });
        Evt::sendInt("tick");
        QCOMPARE(calls, (QStringList{"first", "victim gone"}));
        Evt::sendInt("tick");
        QCOMPARE(calls, (QStringList{"first", "victim gone", "first", "victim gone"}));
    }

    // Only the send inside the block counts. After it, the scoped handle is gone, and the other
    // two listeners end with their owner even though their handles still exist.
    void droppedHandleOrDestroyedOwnerIsNeverCalled() {
        int calls = 0;
        {
            EvtListener scoped = Evt::e.listen("ping", this, [&] { ++calls; });
            Evt::sendInt("ping");
        }
        auto owner = std::make_unique<QObject>();
        EvtListener kept = Evt::e.listen("ping", owner.get(), [&] { ++calls; });
        // Destroys the owner in mid-dispatch, just before the turn of afterKill, which must then
        // be skipped.
        EvtListener killer = Evt::e.listen("kill", this, [&] { owner.reset(); });
        EvtListener afterKill = Evt::e.listen("kill", owner.get(), [&] { ++calls; });
        Evt::sendInt("kill");
        QVERIFY(!owner);
        Evt::sendInt("ping");
        QCOMPARE(calls, 1);
        // Ended listeners also leave the count, not only the calls.
        QCOMPARE(Evt::e.count("ping"), 0);
    }

    void movedHandleKeepsTheListener() {
        int calls = 0;
        EvtListener first = Evt::e.listen("ping", this, [&] { ++calls; });
        EvtListener second = std::move(first);
        QVERIFY(!first.isActive());
        Evt::sendInt("ping");
        QCOMPARE(calls, 1);
        // Assigning an empty handle gives up the listener held until then.
        second = EvtListener();
        Evt::sendInt("ping");
        QCOMPARE(calls, 1);
    }

    void resetForgetsPayloadsAndListeners() {
        int calls = 0;
        EvtListener l = Evt::e.listen("ping", this, [&] { ++calls; });
        // Nobody listens to "x"; the sends only fill both payloads so that the reset has something
        // to clear.
        Evt::send("x", "t");
        Evt::sendInt("x", 3);
        RunState::reset();
        QVERIFY(Evt::txt.isNull());
        QCOMPARE(Evt::dgt, 0);
        Evt::sendInt("ping");
        QCOMPARE(calls, 0);
        // The handle outlives the listener it stood for and reports that it is inactive.
        QVERIFY(!l.isActive());
    }
};

// The bus needs no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TstEvt)
#include "tst_evt.moc"
