#include "AudioFixture.h"
#include "StandInShw.h"

#include "ast/AudLcl.h"
#include "ast/AudPlayer.h"
#include "ast/Fil.h"
#include "ast/Sel.h"
#include "ast/Snd.h"
#include "ast/Stn.h"
#include "platform/PcmPlayer.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Chapter 32 has three pages, on Quran pages 415 to 417.
constexpr int CHP = 32;

// What is heard, page by page: the selected page and the slot playing it, noted when either
// changes.
class Listening : public QObject {
public:
    Listening() {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(5);
    }
    void look() {
        PcmPlayer* player = AudLcl::player();
        if (!player || !player->isPlaying())
            return;
        const QString now = QStringLiteral("%1:%2").arg(Sel::pgeNum).arg(AudLcl::slot());
        if (heard.isEmpty() || heard.last() != now)
            heard << now;
        if (!players.contains(player))
            players << player;
    }
    QStringList heard;
    QList<PcmPlayer*> players;

private:
    QTimer m_timer;
};

bool playing() {
    return AudLcl::player() && AudLcl::player()->isPlaying();
}
} // namespace

class TstPlayback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(!makeShortContent(shortDir, CHP, 3, 700).isEmpty()); }
    void cleanup() {
        AudPlayer::destroy();
        fix.reset();
    }

    void continuousThroughAChapter() {
        begin(shortDir.path(), QStringLiteral("con"), 1);
        Listening ear;
        fix->shw->openPlayer();
        QTRY_VERIFY(playing());
        QTRY_VERIFY_WITH_TIMEOUT(ear.heard.size() == 3, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!playing(), 5000);
        QCOMPARE(ear.heard, QStringList({"1:s1", "2:s2", "3:s1"}));
        // One sink ran on through the chapter: the pages were spliced, never reloaded.
        QCOMPARE(ear.players.size(), 1);
        QCOMPARE(pagesRequested(), QStringList({"415", "416", "417"}));
        QCOMPARE(fix->shw->bdy->updates, 3);
        QVERIFY(!fix->shw->btnR->isVisibleTo(fix->shw->selPge));
        QCOMPARE(AudPlayer::plyPos, 0.0);
        // The play button keeps its look after the chapter's end.
        QCOMPARE(fix->shw->btnPly->state(), QStringLiteral("pus"));
    }

    void endWithoutGoingOn_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("requested");
        QTest::addRow("single page") << "pge" << 1 << QStringList{"415"};
        QTest::addRow("last page") << "con" << 3 << QStringList{"417"};
    }
    void endWithoutGoingOn() {
        QFETCH(QString, mode);
        QFETCH(int, page);
        QFETCH(QStringList, requested);
        begin(shortDir.path(), mode, page);
        fix->shw->openPlayer();
        QTRY_VERIFY(playing());
        QTRY_VERIFY_WITH_TIMEOUT(!playing(), 5000);
        QCOMPARE(int(Sel::pgeNum), page);
        QCOMPARE(pagesRequested(), requested);
        QCOMPARE(fix->shw->bdy->updates, 1);
    }

    void pageEndsBeforeItsPrefetchIsSaved() {
        begin(shortDir.path(), QStringLiteral("con"), 1);
        fix->server.setFault(QStringLiteral("/Audio-quran/_qaari1/032/Page416"),
                             QStringLiteral("delay=5000"));
        Listening ear;
        fix->shw->openPlayer();
        QTRY_VERIFY(playing());
        // Page 1 ends while page 2 is still on its way: the cover comes back for it.
        QTRY_VERIFY_WITH_TIMEOUT(Sel::pgeNum == 2, 8000);
        QVERIFY(fix->shw->cvr->isVisible());
        QCOMPARE(fix->shw->cvr->text(), QStringLiteral("Try to connect..."));
        QVERIFY(!playing());
        QTRY_VERIFY_WITH_TIMEOUT(playing() && AudLcl::slot() == "s2", 10000);
        QVERIFY(!fix->shw->cvr->isVisible());
        fix->shw->closePlayer();
        QCOMPARE(ear.heard, QStringList({"1:s1", "2:s2"}));
        // The prefetch in flight was waited for, not fetched a second time.
        QCOMPARE(pagesRequested().mid(0, 2), QStringList({"415", "416"}));
        QCOMPARE(pagesRequested().count("416"), 1);
    }

    void pauseAndPlay() {
        begin(QString(), QStringLiteral("pge"), 1);
        fix->shw->openPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(AudPlayer::position() > 400, 10000);
        AudPlayer::pause();
        QVERIFY(!playing());
        QVERIFY(!fix->shw->bar->on);
        const qint64 at = AudPlayer::position();
        QVERIFY(at > 400);
        QCOMPARE(qint64(AudPlayer::plyPos), at);
        QTest::qWait(300);
        QCOMPARE(AudPlayer::position(), at);

        AudPlayer::play();
        QVERIFY(fix->shw->bar->on);
        QTRY_VERIFY(AudPlayer::position() > at + 100);
        QVERIFY(AudPlayer::position() < at + 2000);
    }

    void seek() {
        begin(QString(), QStringLiteral("pge"), 1);
        fix->shw->openPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(playing() && AudPlayer::duration() > 2000, 10000);
        const qint64 length = AudPlayer::duration();
        AudPlayer::seek(length * 4 / 10);
        QVERIFY(playing());
        QVERIFY(qAbs(AudPlayer::position() - length * 4 / 10) < 300);
        QTRY_VERIFY(AudPlayer::position() > length * 4 / 10 + 100);

        // At or beyond the end: nothing happens.
        const qint64 before = AudPlayer::position();
        AudPlayer::seek(length);
        QVERIFY(qAbs(AudPlayer::position() - before) < 300);
    }

    void closingThePlayerStopsIt() {
        begin(QString(), QStringLiteral("pge"), 1);
        fix->shw->openPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(AudPlayer::position() > 200, 10000);
        AudPlayer::pause();
        fix->shw->closePlayer();
        QCOMPARE(AudPlayer::position(), 0);
        QCOMPARE(AudPlayer::plyPos, 0.0);
        // Reopened: the new recording starts from its beginning and plays.
        fix->shw->openPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(playing(), 10000);
        QVERIFY(AudPlayer::position() < 1000);
        QCOMPARE(fix->shw->btnPly->state(), QStringLiteral("pus"));
    }

    void speedLeavesTheInProcessPlayerAlone() {
        begin(QString(), QStringLiteral("pge"), 1);
        fix->shw->openPlayer();
        QTRY_VERIFY_WITH_TIMEOUT(playing(), 10000);
        AudPlayer::setSpeed(1.375);
        QTest::qWait(300);
        QCOMPARE(AudLcl::player()->rate(), 1.0);
    }

private:
    void begin(const QString& root, const QString& mode, int page) {
        fix = std::make_unique<AudioFixture>(root);
        QVERIFY(fix->start());
        QVERIFY(!Snd::ntvPly);
        Stn::lng = QStringLiteral("en");
        Stn::shwLng = QStringLiteral("ar");
        Stn::stnQry = QStringLiteral("1");
        Stn::stnAud = mode;
        Sel::chpNum = CHP;
        Sel::pgeNum = page;
        fix->shw->bdy->update();
        fix->shw->bdy->updates = 1;
        fix->server.clearLog();
    }
    QStringList pagesRequested() {
        QStringList pages;
        for (const QString& line : fix->server.log())
            if (line.contains(QStringLiteral("/Page")))
                pages << line.section(QStringLiteral("/Page"), 1).left(3);
        return pages;
    }

    QTemporaryDir shortDir;
    std::unique_ptr<AudioFixture> fix;
};

QTEST_MAIN(TstPlayback)
#include "tst_playback.moc"
