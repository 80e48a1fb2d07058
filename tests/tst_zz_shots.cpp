/*
 * Runs the app once in each interface language, fa and en, and saves three pictures of the stage:
 * after entry with news set, with a button held down on a scrolled page, and after typing on the
 * keypad. Each step starts from the screen the last one left, so their order matters. Only entry
 * is checked; the pictures are compared with nothing.
 */
#include "HomeDriver.h"
#include "app/hme/Hme.h"
#include "app/hme/SelChp.h"
#include "ast/Nws.h"
#include "ast/Stn.h"
#include "platform/ScrollArea.h"
#include "platform/Stage.h"
#include <QtTest>
using namespace HomeDriver;
class Shots : public QObject {
    Q_OBJECT
private slots:
    void shots_data() {
        QTest::addColumn<QString>("lng");
        QTest::addRow("fa") << "fa";
        QTest::addRow("en") << "en";
    }
    void shots() {
        QFETCH(QString, lng);
        Run run(lng + ",ar,1,m,1");
        Nws::rawNwsAry = {"", "all", lng, "23-12-2026", "x"};
        Nws::shouldShow = true;
        QVERIFY(run.enter());
        run.harness.stage()->resize(540, 900);
        QTest::qWait(1800);
        auto save = [&](const QString& n) { run.harness.stage()->viewport()->grab().save("/tmp/shots/my_" + n + "_" + lng + ".png"); };
        save("home_news");
        tapRow(36);
        QTest::qWait(400);
        home()->child<ScrollArea>("scroller")->scrollTo(33 * 70);
        tapAndSettle("btnR");
        QTest::qWait(300);
        tapRow(3);
        QTest::qWait(300);
        // Released only after the grab, so the picture shows the button held.
        AppHarness::press(part("btnVer"));
        save("scrolled_pressed");
        AppHarness::release(part("btnVer"));
        QTest::qWait(600);
        typeOnKeypad("12");
        save("keypad");
    }
};
QTEST_MAIN(Shots)
#include "tst_zz_shots.moc"
