#include "AppHarness.h"
#include "AudioFixture.h"
#include "PlayingRun.h"

#include "interface/reading/LabelButton.h"
#include "interface/reading/PlayButton.h"
#include "interface/reading/SeekBar.h"
#include "interface/reading/SeekFill.h"
#include "platform/PcmPlayer.h"
#include "services/AudioPlayer.h"
#include "services/DataSet.h"
#include "services/InProcessPlayer.h"
#include "services/NativePlayer.h"
#include "services/Recitation.h"
#include "services/Selection.h"
#include "services/Settings.h"
#include "TestMain.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// Chapter 32 has three pages, on Quran pages 415 to 417.
constexpr int CHP = 32;

bool playing(const Recitation* player) {
    return TestPlayer::playing(player);
}

} // namespace

// Playing the page on screen, pausing, seeking, and running on through the chapter, through
// each player into a PulseAudio null sink.
class TstPlayback : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(!makeShortContent(shortDir, CHP, 3, 700).isEmpty());
        QVERIFY(!makeShortContent(longDir, CHP, 1, 4000).isEmpty());
    }
    void cleanup() {
        if (fix && fix->run.player())
            fix->player().destroy();
        fix.reset();
    }

    void continuousThroughAChapter() {
        begin(shortDir.path(), QStringLiteral("con"), 1);
        Listening ear(fix->run.player());
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(ear.seen.size() == 3, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!playing(), 5000);
        QCOMPARE(ear.seen, QStringList({"1:s1", "2:s2", "3:s1"}));
        // One sink ran on through the chapter: the pages were spliced, never reloaded.
        QCOMPARE(ear.players.size(), 1);
        QCOMPARE(pagesRequested(), QStringList({"415", "416", "417"}));
        // The screen followed: the selector names page 3.
        QCOMPARE(fix->part<Reading::LabelButton>("txtMc")->text(),
                 Reading::LabelButton::label(AppHarness::shownData(), CHP, 3,
                                             AppHarness::current().settings().language));
        QCOMPARE(fix->player().player().resumeAt(), qint64(0));
        // After the chapter's end the play button offers to play again.
        QCOMPARE(playButton()->state(), QStringLiteral("ply"));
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
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playing(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!playing(), 5000);
        QTest::qWait(200);
        QCOMPARE(int(AppHarness::current().selection().page), page);
        QCOMPARE(pagesRequested(), requested);
        QCOMPARE(fix->part<Reading::LabelButton>("txtMc")->text(),
                 Reading::LabelButton::label(AppHarness::shownData(), CHP, page,
                                             AppHarness::current().settings().language));
    }

    void pageEndsBeforeItsPrefetchIsSaved() {
        begin(shortDir.path(), QStringLiteral("con"), 1);
        fix->server.setFault(QStringLiteral("/Audio-quran/_qaari1/032/Page416"),
                             QStringLiteral("delay=5000"));
        Listening ear(fix->run.player());
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playing(), 10000);
        // Page 1 ends while page 2 is still on its way: the cover comes back for it.
        QTRY_VERIFY_WITH_TIMEOUT(AppHarness::current().selection().page == 2, 8000);
        QVERIFY(fix->part("cvr")->isVisible());
        QCOMPARE(fix->cover(), QStringLiteral("Try to connect..."));
        QVERIFY(!playing());
        // Nothing to pause or play meanwhile.
        QVERIFY(!playButton()->isVisible());
        QVERIFY(!bar()->isOn());
        QTRY_VERIFY_WITH_TIMEOUT(playing() && TestPlayer::slot(fix->run.player()) == "s2", 10000);
        QVERIFY(!fix->part("cvr")->isVisible());
        QVERIFY(playButton()->isVisible());
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
        QVERIFY(bar()->isOn());
        // The ear samples every 2 ms; the page may have started within the last sample.
        QTRY_VERIFY_WITH_TIMEOUT(ear.seen.size() == 2, 1000);
        fix->tap("btnAud");
        QCOMPARE(ear.seen, QStringList({"1:s1", "2:s2"}));
        // The prefetch in flight was waited for, not fetched a second time.
        QCOMPARE(pagesRequested().mid(0, 2), QStringList({"415", "416"}));
        QCOMPARE(pagesRequested().count("416"), 1);
    }

    void aFailedPrefetchIsFetchedAgainInView_data() {
        QTest::addColumn<QString>("fault");
        QTest::addRow("missing (404)") << "status=404";
        QTest::addRow("server error (503)") << "status=503";
    }
    void aFailedPrefetchIsFetchedAgainInView() {
        QFETCH(QString, fault);
        begin(shortDir.path(), QStringLiteral("con"), 1);
        fix->server.setFault(QStringLiteral("/Audio-quran/_qaari1/032/Page416"), fault);
        Listening ear(fix->run.player());
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playing(), 10000);
        // Page 2 is selected when page 1 ends, fetched once more with the cover shown, and its
        // failure shown there.
        QTRY_COMPARE_WITH_TIMEOUT(fix->cover(), QStringLiteral("Connection Failed"), 10000);
        QCOMPARE(int(AppHarness::current().selection().page), 2);
        QCOMPARE(fix->part<Reading::LabelButton>("txtMc")->text(),
                 Reading::LabelButton::label(AppHarness::shownData(), CHP, 2,
                                             AppHarness::current().settings().language));
        QVERIFY(fix->part("cvr")->isVisible());
        QCOMPARE(pagesRequested(), QStringList({"415", "416", "416"}));
        // There is nothing to play: no play or speed button, and the seek bar is off.
        QVERIFY(!playButton()->isVisible());
        QVERIFY(!playButton()->isActive());
        QVERIFY(!fix->part("btnSpd")->isVisible());
        QVERIFY(!bar()->isOn());
        // Pause and play reach nothing either: page 1 is not played again under page 2.
        fix->player().pause();
        fix->player().play();
        QTest::qWait(300);
        QCOMPARE(ear.seen, QStringList{"1:s1"});
        QVERIFY(!playing());

        // Closing and opening the player fetches the page on screen afresh.
        QVERIFY(fix->server.reset());
        fix->tap("btnAud");
        QTRY_VERIFY(!fix->part("player")->isVisible());
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playing(), 10000);
        QVERIFY(playButton()->isVisible());
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
        QTRY_VERIFY(ear.seen.size() >= 2);
        QCOMPARE(ear.seen.at(1), QStringLiteral("2:s1"));
    }

    void pauseAndPlay() {
        begin(QString(), QStringLiteral("pge"), 1);
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > 400, 10000);
        fix->tap("btnPly");
        QTRY_VERIFY(!playing());
        QCOMPARE(playButton()->state(), QStringLiteral("ply"));
        QVERIFY(!bar()->isOn());
        // The sink plays out its fade, then the position stands where the sound stopped.
        QVERIFY(settles([this] { return fix->player().position(); }));
        const qint64 at = fix->player().position();
        QVERIFY(at > 400);
        QTest::qWait(300);
        QCOMPARE(fix->player().position(), at);
        // A paused player ignores taps on the bar.
        tapBar(0.8);
        QTest::qWait(100);
        QCOMPARE(fix->player().position(), at);
        QVERIFY(!playing());

        fix->tap("btnPly");
        QTRY_VERIFY(playing());
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
        QVERIFY(bar()->isOn());
        QTRY_VERIFY(fix->player().position() > at + 100);
        QVERIFY(fix->player().position() < at + 2500);
    }

    void tapOnTheBarSeeks_data() {
        QTest::addColumn<double>("at");
        QTest::addRow("0.4 of its width") << 0.4;
        QTest::addRow("its left edge") << 0.0;
    }
    void tapOnTheBarSeeks() {
        QFETCH(double, at);
        begin(QString(), QStringLiteral("pge"), 1);
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playing() && fix->player().position() > 1000, 10000);
        const qint64 length = fix->player().duration();
        tapBar(at);
        QVERIFY(playing());
        QVERIFY2(qAbs(fix->player().position() - qint64(length * at)) < 300,
                 qPrintable(QString::number(fix->player().position())));
        QTRY_VERIFY(fix->player().position() > qint64(length * at) + 100);
    }

    void seekingToTheEndDoesNothing() {
        begin(QString(), QStringLiteral("pge"), 1);
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playing() && fix->player().position() > 200, 10000);
        const qint64 before = fix->player().position();
        fix->player().seek(fix->player().duration());
        QVERIFY(playing());
        QVERIFY(qAbs(fix->player().position() - before) < 300);
    }

    void reopeningAfterAPauseStartsAfresh() {
        begin(QString(), QStringLiteral("pge"), 1);
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > 1000, 10000);
        fix->tap("btnPly");
        QTRY_VERIFY(!playing());
        fix->tap("btnAud");
        QTRY_VERIFY(!fix->part("player")->isVisible());
        QCOMPARE(fix->player().position(), 0);
        QCOMPARE(fix->player().player().resumeAt(), qint64(0));
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playing(), 10000);
        QVERIFY(fix->player().position() < 1000);
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
        fix->tap("btnPly");
        QTRY_VERIFY(!playing());
    }

    // The run's kind of player on its own, over a real PcmPlayer: positions in milliseconds,
    // a pause holds the position, seeks out of the recording do nothing, the end is told and
    // forgets the position, a release lets go of everything.
    void thePlayerAlone() {
        // The native player draws its artwork into the storage folder.
        TempStorage storage;
        std::unique_ptr<AudioPlayer> player;
        if (TestPlayer::native())
            player = std::make_unique<NativePlayer>(nullptr);
        else
            player = std::make_unique<InProcessPlayer>();
        QCOMPARE(player->isNative(), TestPlayer::native());
        QSignalSpy ended(player.get(), &AudioPlayer::ended);
        QSignalSpy halted(player.get(), &AudioPlayer::halted);
        player->loadAndPlay(QStringLiteral("s1"),
                            longDir.path() +
                                QStringLiteral("/Audio-quran/_qaari1/032/Page415.mp3"));
        QCOMPARE(player->slot(), QStringLiteral("s1"));
        QTRY_VERIFY_WITH_TIMEOUT(player->pcm()->isPlaying() && player->position() > 500, 10000);
        const qint64 length = player->duration();
        QVERIFY2(length > 3500 && length < 4500, qPrintable(QString::number(length)));

        player->pause();
        QVERIFY(!player->pcm()->isPlaying());
        QVERIFY(settles([&player] { return player->position(); }));
        const qint64 at = player->position();
        QVERIFY(at > 500 && at < length);
        QCOMPARE(player->resumeAt(), at);
        QTest::qWait(200);
        QCOMPARE(player->position(), at);
        player->seek(length);
        player->seek(-1);
        QVERIFY(!player->pcm()->isPlaying());
        QCOMPARE(player->resumeAt(), at);

        player->play();
        QVERIFY(player->pcm()->isPlaying());
        QTRY_VERIFY(player->position() > at + 100);
        player->seek(length - 600);
        QVERIFY(qAbs(player->position() - (length - 600)) < 300);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 5000);
        QCOMPARE(player->resumeAt(), qint64(0));
        QVERIFY(halted.isEmpty());

        // The native player told the desktop what plays, with its artwork.
        if (TestPlayer::native())
            QVERIFY(QFile::exists(storage.path(QStringLiteral("np_artwork.png"))));
        player->release();
        QCOMPARE(halted.size(), 1);
        QVERIFY(!player->pcm());
        QCOMPARE(player->position(), qint64(0));
        QCOMPARE(player->duration(), qint64(0));
        player.reset();
    }

    // Through a chapter the fill follows what is heard: never back within a page, never far
    // behind the position, and at each page change it is at the new page's start at once rather
    // than sweeping back from the end of the last one.
    void theFillFollowsTheSound() {
        begin(shortDir.path(), QStringLiteral("con"), 1);
        auto* fill = fix->part<Reading::SeekFill>(QStringLiteral("sld"));
        struct Look {
            unsigned page;
            qreal fill;
            qint64 position;
            qint64 duration;
        };
        QList<Look> looks;
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, this, [&] {
            if (playing())
                looks.append({AppHarness::current().selection().page, fill->target(),
                              fix->player().position(), fix->player().duration()});
        });
        look.start();
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(AppHarness::current().selection().page == 3, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!playing(), 5000);
        look.stop();
        QVERIFY(looks.size() > 100);
        const qreal width = fill->WID;
        QSet<unsigned> pages;
        for (int k = 0; k < looks.size(); ++k) {
            const Look& at = looks.at(k);
            pages.insert(at.page);
            const QString where = QStringLiteral("page %1, fill %2 at %3 of %4 ms")
                                      .arg(at.page)
                                      .arg(at.fill)
                                      .arg(at.position)
                                      .arg(at.duration);
            const qreal heard = width * qreal(at.position) / qreal(at.duration);
            // Within 250 ms of the sound, and never ahead of it.
            QVERIFY2(at.fill <= heard + 1 &&
                         at.fill >= heard - width * 250 / qreal(at.duration) - 1,
                     qPrintable(where));
            if (k == 0)
                continue;
            const Look& before = looks.at(k - 1);
            if (before.page == at.page)
                QVERIFY2(at.fill >= before.fill, qPrintable(where));
        }
        QCOMPARE(pages.size(), 3);
    }

    // Once nothing sounds, nothing is scheduled: after the last page has been heard to its end,
    // and while paused, the UI thread wakes only a few times in 5 s (a fill or an animation left
    // running wakes it ten times a second or more). After the end the play button shows play.
    void nothingRunsOnceTheSoundStops_data() {
        QTest::addColumn<bool>("pause");
        QTest::addRow("after the end") << false;
        QTest::addRow("paused") << true;
    }
    void nothingRunsOnceTheSoundStops() {
        QFETCH(bool, pause);
        begin(longDir.path(), QStringLiteral("pge"), 1);
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playing() && fix->player().position() > 500, 15000);
        if (pause)
            fix->tap("btnPly");
        QTRY_VERIFY_WITH_TIMEOUT(!playing(), 10000);
        QTRY_COMPARE(playButton()->state(), QStringLiteral("ply"));
        // The one-shot delays of the native player and the sink's last turn pass first.
        QTest::qWait(1500);
        const qint64 at = fix->player().position();
        const int wakes = wakeUpsOver(5000);
        QVERIFY2(wakes <= WAKES_AT_REST, qPrintable(QString::number(wakes)));
        QCOMPARE(fix->player().position(), at);
        QCOMPARE(playButton()->state(), QStringLiteral("ply"));
    }

private:
    // The reading stops changing (two readings 100 ms apart agree) within 2 s.
    static bool settles(const std::function<qint64()>& read) {
        return QTest::qWaitFor(
            [&read] {
                const qint64 before = read();
                QTest::qWait(100);
                return read() == before;
            },
            2000);
    }
    // What the UI thread may wake for in 5 s at rest: the test's own timer, and a turn or two of
    // whatever the platform delivers.
    static constexpr int WAKES_AT_REST = 10;
    // How often the UI thread's event loop wakes over `ms`, with nothing but a timer of its own.
    static int wakeUpsOver(int ms) {
        int wakes = 0;
        QAbstractEventDispatcher* loopOf = QAbstractEventDispatcher::instance();
        const QMetaObject::Connection counting =
            QObject::connect(loopOf, &QAbstractEventDispatcher::awake, [&wakes] { ++wakes; });
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(counting);
        return wakes;
    }
    void begin(const QString& root, const QString& mode, int page) {
        fix = std::make_unique<AudioFixture>(root);
        QVERIFY(fix->start());
        setForPlaying(*fix, mode);
        QVERIFY(fix->enter(CHP, page));
        fix->server.clearLog();
    }
    Reading::PlayButton* playButton() const {
        return fix->part<Reading::PlayButton>(QStringLiteral("btnPly"));
    }
    Reading::SeekBar* bar() const { return fix->part<Reading::SeekBar>(QStringLiteral("bar")); }
    // A press on the seek bar at a fraction of its width; the bar acts on the press.
    void tapBar(double fraction) {
        Reading::SeekBar* b = bar();
        const QPointF at = b->mapToScene(QPointF(b->size().width() * fraction, 10));
        for (QEvent::Type type :
             {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(at);
            event.setButton(Qt::LeftButton);
            event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton
                                                                     : Qt::NoButton);
            QApplication::sendEvent(b->scene(), &event);
        }
    }
    QStringList pagesRequested() {
        QStringList pages;
        for (const QString& line : fix->server.log())
            if (line.contains(QStringLiteral("/Page")))
                pages << line.section(QStringLiteral("/Page"), 1).left(3);
        return pages;
    }

    QTemporaryDir shortDir;
    QTemporaryDir longDir;
    bool playing() const { return ::playing(fix ? fix->run.player() : nullptr); }
    std::unique_ptr<AudioFixture> fix;
};

MIRVALE_PLAYER_TEST_MAIN(TstPlayback)
#include "tst_playback.moc"
