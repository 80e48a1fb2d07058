#include "AudioFixture.h"
#include "StandInShw.h"

#include "ast/AudPlayer.h"
#include "ast/Dwn.h"
#include "ast/Fil.h"
#include "ast/Sel.h"
#include "ast/Stn.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Recording requests in the server's log, the fault control left out.
QStringList recordings(ContentServerProcess& server) {
    return server.log().filter(QStringLiteral("/Audio-quran/"));
}
} // namespace

class TstDownload : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fix = std::make_unique<AudioFixture>();
        QVERIFY(fix->start());
        Stn::lng = QStringLiteral("en");
        fix->shw->cvr->init();
        fix->shw->cvr->shown.clear();
    }
    void cleanup() {
        AudPlayer::destroy();
        fix.reset();
    }

    void addressOfThePage_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<int>("chp");
        QTest::addColumn<int>("pge");
        QTest::addColumn<QString>("path");
        QTest::addRow("Arabic reciter 2")
            << "ar"
            << "2" << 18 << 3 << "/Audio-quran/_qaari2/018/Page295.mp3";
        QTest::addRow("Persian reader 1") << "fa"
                                          << "1" << 1 << 1 << "/Audio-quran/_rookhan1/001/001.mp3";
        QTest::addRow("Persian reader 4") << "fa"
                                          << "4" << 2 << 5 << "/Audio-quran/_rookhan4/002/006.mp3";
    }
    void addressOfThePage() {
        QFETCH(QString, lng);
        QFETCH(QString, reader);
        QFETCH(int, chp);
        QFETCH(int, pge);
        QFETCH(QString, path);
        Stn::shwLng = lng;
        (lng == "ar" ? Stn::stnQry : Stn::stnFar) = reader;
        Stn::stnAud = QStringLiteral("pge");
        select(chp, pge);
        fix->server.clearLog();
        fix->shw->openPlayer();
        QTRY_VERIFY(fix->shw->btnPly->isVisible());
        fix->shw->closePlayer();
        fix->shw->openPlayer();
        QTRY_VERIFY(fix->shw->btnPly->isVisible());

        const QStringList seen = recordings(fix->server);
        QCOMPARE(seen.size(), 2);
        const QRegularExpression form(QStringLiteral("^GET (.*)\\?(\\d+)$"));
        QStringList numbers;
        for (const QString& line : seen) {
            const auto m = form.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            QCOMPARE(m.captured(1), path);
            QVERIFY(m.captured(2).toInt() >= 101 && m.captured(2).toInt() <= 999);
            numbers << m.captured(2);
        }
        QCOMPARE(fileBytes(Fil::s1), fileBytes(fix->server.root() + path));
    }

    void progressThenPlayback() {
        Stn::shwLng = QStringLiteral("ar");
        select(2, 1);
        // Half a pause in the body, so that the cover shows a percentage below 100 first.
        fix->server.setFault(QStringLiteral("/Audio-quran/"),
                             QStringLiteral("stall=8192&stallms=400"));
        fix->shw->openPlayer();
        QCOMPARE(fix->shw->cvr->text(), QStringLiteral("Try to connect..."));
        QVERIFY(!fix->shw->btnPly->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(fix->shw->btnPly->isVisible(), 10000);

        const QStringList shown = fix->shw->cvr->shown;
        QVERIFY2(shown.size() >= 2, qPrintable(shown.join('|')));
        int last = -1;
        for (const QString& text : shown) {
            QVERIFY2(text.endsWith(QStringLiteral(" %")), qPrintable(text));
            const int percent = text.chopped(2).toInt();
            QVERIFY(percent >= last);
            last = percent;
        }
        QVERIFY2(shown.first() != QStringLiteral("100 %"), qPrintable(shown.join('|')));
        QCOMPARE(shown.last(), QStringLiteral("100 %"));

        QCOMPARE(fix->shw->btnPly->state(), QStringLiteral("pus"));
        QVERIFY(fix->shw->btnPly->on);
        QVERIFY(!fix->shw->btnSpd->isVisible());
        QVERIFY(!fix->shw->cvr->isVisible());
        QVERIFY(!fix->shw->m107->isVisible());
        QVERIFY(fix->shw->bar->on);
        QTRY_VERIFY(AudPlayer::duration() > 0);
        QTRY_VERIFY(AudPlayer::position() > 300);
    }

    void noLengthShowsZeroPercent() {
        Stn::shwLng = QStringLiteral("fa");
        select(1, 1);
        fix->server.setFault(QStringLiteral("/Audio-quran/"),
                             QStringLiteral("nolength=1&rate=100000"));
        fix->shw->openPlayer();
        QTRY_VERIFY(fix->shw->btnPly->isVisible());
        QVERIFY(fix->shw->cvr->shown.contains(QStringLiteral("0 %")));
        QVERIFY(Fil::exist(Fil::s1));
    }

    void failures_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("saved");
        QTest::addRow("missing page") << "status=404" << false;
        QTest::addRow("server error") << "status=503" << false;
        QTest::addRow("1000 bytes") << "size=1000" << false;
        QTest::addRow("1001 bytes") << "size=1001" << true;
        QTest::addRow("dropped mid-body") << "drop=3000" << false;
        QTest::addRow("stalled") << "stall=2048" << false;
    }
    void failures() {
        QFETCH(QString, fault);
        QFETCH(bool, saved);
        Dwn::timeoutMs = 600;
        Stn::shwLng = QStringLiteral("ar");
        select(3, 2);
        fix->server.setFault(QStringLiteral("/Audio-quran/"), fault);
        fix->shw->openPlayer();
        if (saved) {
            QTRY_VERIFY(fix->shw->btnPly->isVisible());
            QCOMPARE(fileBytes(Fil::s1).size(), 1001);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(fix->shw->cvr->text(), QStringLiteral("Connection Failed"), 8000);
        QVERIFY(!Fil::exist(Fil::s1));
        QVERIFY(!Fil::exist(Fil::s2));
        QVERIFY(!fix->shw->btnPly->isVisible());
        QVERIFY(fix->shw->cvr->isVisible());
        QCOMPARE(AudPlayer::nxtSnd, QStringLiteral("s1"));
    }

    void failureInPersian() {
        Stn::lng = QStringLiteral("fa");
        Stn::shwLng = QStringLiteral("fa");
        fix->server.setFault(QStringLiteral("/Audio-quran/"), QStringLiteral("status=503"));
        fix->shw->openPlayer();
        QTRY_COMPARE(fix->shw->cvr->text(), QStringLiteral("اتصال ناموفق"));
    }

    void closingDuringTheMainDownload_data() {
        QTest::addColumn<QString>("fault");
        QTest::addRow("completes later") << "stall=4096&stallms=500";
        QTest::addRow("fails later") << "delay=500&status=503";
    }
    void closingDuringTheMainDownload() {
        QFETCH(QString, fault);
        Stn::shwLng = QStringLiteral("ar");
        select(2, 1);
        fix->server.setFault(QStringLiteral("/Audio-quran/"), fault);
        fix->shw->openPlayer();
        QTRY_VERIFY(!recordings(fix->server).isEmpty());
        fix->shw->closePlayer();
        const QStringList before = fix->shw->cvr->shown;
        // Longer than the server takes to finish or fail.
        QTest::qWait(900);
        QVERIFY(!Fil::exist(Fil::s1));
        QVERIFY(!fix->shw->btnPly->isVisible());
        QCOMPARE(fix->shw->cvr->shown, before);
        QCOMPARE(AudPlayer::duration(), 0);
    }

    void leavingDuringAPrefetch() {
        Stn::shwLng = QStringLiteral("ar");
        Stn::stnAud = QStringLiteral("con");
        select(2, 1);
        fix->server.setFault(QStringLiteral("/Audio-quran/_qaari1/002/Page003"),
                             QStringLiteral("stall=4096&stallms=600"));
        fix->shw->openPlayer();
        QTRY_VERIFY(fix->shw->btnPly->isVisible());
        QTRY_VERIFY(recordings(fix->server).size() == 2);
        AudPlayer::destroy();
        fix->leaveShw();
        QTest::qWait(1000);
        QVERIFY(Fil::exist(Fil::s1));
        QVERIFY(!Fil::exist(Fil::s2));
        QCOMPARE(AudPlayer::nxtSnd, QStringLiteral("s1"));
    }

    void failedPrefetchShowsNothing() {
        Stn::shwLng = QStringLiteral("ar");
        Stn::stnAud = QStringLiteral("con");
        select(2, 1);
        fix->server.setFault(QStringLiteral("/Audio-quran/_qaari1/002/Page003"),
                             QStringLiteral("status=404"));
        fix->shw->openPlayer();
        QTRY_VERIFY(fix->shw->btnPly->isVisible());
        QTRY_VERIFY(recordings(fix->server).size() == 2);
        const QStringList before = fix->shw->cvr->shown;
        QTest::qWait(300);
        QCOMPARE(fix->shw->cvr->shown, before);
        QVERIFY(!fix->shw->cvr->isVisible());
        QVERIFY(!Fil::exist(Fil::s2));
        QCOMPARE(AudPlayer::nxtSnd, QStringLiteral("s1"));
    }

private:
    // The selection as the reading screen shows it.
    void select(int chp, int pge) {
        Sel::chpNum = chp;
        Sel::pgeNum = pge;
        fix->shw->bdy->update();
    }
    std::unique_ptr<AudioFixture> fix;
};

QTEST_MAIN(TstDownload)
#include "tst_download.moc"
