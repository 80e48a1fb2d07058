#include "ast/Evt.h"
#include "platform/RunState.h"

#include <QtTest>

#include <memory>

class TstEvt : public QObject {
    Q_OBJECT
private slots:
    void init() { RunState::reset(); }

    void payloadsStartUnset() {
        QVERIFY(Evt::txt.isNull());
        QCOMPARE(Evt::dgt, 0);
    }

    void dispatchIsSynchronousAndByName() {
        QStringList calls;
        EvtListener a = Evt::e.listen(Evt::NumKey_DONE, this,
                                      [&] { calls << "kbd:" + QString::number(Evt::dgt); });
        EvtListener b = Evt::e.listen(Evt::AppStn_DONE, this, [&] { calls << "stn:" + Evt::txt; });
        Evt::sendInt(Evt::NumKey_DONE, 42);
        QCOMPARE(calls, QStringList{"kbd:42"});
        Evt::send(Evt::AppStn_DONE, "changed");
        QCOMPARE(calls, (QStringList{"kbd:42", "stn:changed"}));
        Evt::send("no_such_event", "x");
        QCOMPARE(calls.size(), 2);
    }

    void eachSendLeavesTheOtherPayload() {
        Evt::sendInt(Evt::NumKey_DONE, 17);
        Evt::send(Evt::AppStn_DONE, "changed");
        QCOMPARE(Evt::dgt, 17);
        QCOMPARE(Evt::txt, QString("changed"));
        Evt::send(Evt::AppNws_DONE);
        QCOMPARE(Evt::dgt, 17);
        QVERIFY(Evt::txt.isEmpty());
        Evt::sendInt(Evt::PAGE_ANIM_DONE);
        QCOMPARE(Evt::dgt, 0);
        QVERIFY(Evt::txt.isEmpty());
    }

    void listenersMaySubscribeAndUnsubscribeWhileDispatching() {
        QStringList calls;
        EvtListener self, victim, late;
        self = Evt::e.listen("tick", this, [&] {
            calls << "self";
            self.remove();
            victim.remove();
            late = Evt::e.listen("tick", this, [&] { calls << "late"; });
        });
        victim = Evt::e.listen("tick", this, [&] { calls << "victim"; });
        EvtListener stay = Evt::e.listen("tick", this, [&] { calls << "stay"; });

        Evt::sendInt("tick");
        QCOMPARE(calls, (QStringList{"self", "stay"}));
        QVERIFY(!self.isActive());
        QVERIFY(!victim.isActive());
        QVERIFY(late.isActive());

        calls.clear();
        Evt::sendInt("tick");
        QCOMPARE(calls, (QStringList{"stay", "late"}));
    }

    void onceListenerIsGoneBeforeItRuns() {
        QStringList calls;
        EvtListener handle;
        handle = Evt::e.once(Evt::PAGE_ANIM_DONE, this, [&] {
            calls << (handle.isActive() ? "still there" : "gone");
            Evt::sendInt(Evt::PAGE_ANIM_DONE); // a nested send does not call it again
        });
        Evt::sendInt(Evt::PAGE_ANIM_DONE);
        Evt::sendInt(Evt::PAGE_ANIM_DONE);
        QCOMPARE(calls, QStringList{"gone"});
    }

    void nestedSendReachesOnlyEarlierListeners() {
        QStringList calls;
        EvtListener added;
        EvtListener outer = Evt::e.listen("outer", this, [&] {
            added = Evt::e.listen("inner", this, [&] { calls << "added"; });
            Evt::send("inner", "from outer");
        });
        EvtListener inner = Evt::e.listen("inner", this, [&] { calls << "inner:" + Evt::txt; });
        Evt::sendInt("outer");
        QCOMPARE(calls, QStringList{"inner:from outer"});
        Evt::send("inner", "again");
        QCOMPARE(calls, (QStringList{"inner:from outer", "inner:again", "added"}));
    }

    void droppedHandleOrDestroyedOwnerIsNeverCalled() {
        int calls = 0;
        {
            EvtListener scoped = Evt::e.listen("ping", this, [&] { ++calls; });
            Evt::sendInt("ping");
        }
        auto owner = std::make_unique<QObject>();
        EvtListener kept = Evt::e.listen("ping", owner.get(), [&] { ++calls; });
        EvtListener killer = Evt::e.listen("kill", this, [&] { owner.reset(); });
        EvtListener afterKill = Evt::e.listen("kill", owner.get(), [&] { ++calls; });
        Evt::sendInt("kill");
        QVERIFY(!owner);
        Evt::sendInt("ping");
        QCOMPARE(calls, 1);
        QCOMPARE(Evt::e.count("ping"), 0);
    }

    void movedHandleKeepsTheListener() {
        int calls = 0;
        EvtListener first = Evt::e.listen("ping", this, [&] { ++calls; });
        EvtListener second = std::move(first);
        QVERIFY(!first.isActive());
        Evt::sendInt("ping");
        QCOMPARE(calls, 1);
        second = EvtListener();
        Evt::sendInt("ping");
        QCOMPARE(calls, 1);
    }

    void resetForgetsPayloadsAndListeners() {
        int calls = 0;
        EvtListener l = Evt::e.listen("ping", this, [&] { ++calls; });
        Evt::send("x", "t");
        Evt::sendInt("x", 3);
        RunState::reset();
        QVERIFY(Evt::txt.isNull());
        QCOMPARE(Evt::dgt, 0);
        Evt::sendInt("ping");
        QCOMPARE(calls, 0);
        QVERIFY(!l.isActive());
    }
};

QTEST_GUILESS_MAIN(TstEvt)
#include "tst_evt.moc"
