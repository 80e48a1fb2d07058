/*
 * Drives the reading screen against a test server that can be told to answer badly, then checks
 * the cover text, the play button and the slot files. Each test gets a new fixture, sets its
 * faults and settings first, enters a chapter and page, and only then taps the audio button. What
 * follows arrives through the event loop, so results are polled for, and a fixed wait is used
 * where nothing is expected to happen. The last tests leave the screen out and start a downloader
 * directly, watching its signals.
 */
#include "AudioFixture.h"

#include "interface/reading/PlayButton.h"
#include "interface/reading/PlayerStatus.h"
#include "interface/reading/SeekBar.h"
#include "services/Recitation.h"
#include "services/RecordingDownloader.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"

#include "TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A file that cannot be opened reads as empty, so a missing slot and an empty one look alike here;
// tests that need the difference ask StorageFiles::exist.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The recording of the page on screen, fetched into the slot files as the audio button asks.
class TstDownload : public QObject {
    Q_OBJECT
private slots:
    // Common ground for the tests: English interface, Arabic text, "pge" audio mode. A test that
    // needs other values overwrites them before enter().
    void init() {
        fix = std::make_unique<AudioFixture>();
        QVERIFY(fix->start());
        AppHarness::current().settings().language = QStringLiteral("en");
        AppHarness::current().settings().textLanguage = QStringLiteral("ar");
        AppHarness::current().settings().audioMode = QStringLiteral("pge");
    }
    // The player is destroyed while the fixture it belongs to is still there. The guard covers a
    // fixture that has no player.
    void cleanup() {
        if (fix && fix->run.player())
            fix->player().destroy();
        fix.reset();
    }

    // The text language chooses both the folder family and the form of the file name. The number
    // in the name runs on across chapters: chapter 1 page 1 is 001, so chapter 2 page 5 is 006,
    // while the folder carries the chapter padded to three digits.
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
        // The conditional below yields the setting itself, so the reader is written to the one
        // that goes with the language and the other keeps its value.
        AppHarness::current().settings().textLanguage = lng;
        (lng == "ar" ? AppHarness::current().settings().reciter
                     : AppHarness::current().settings().persianReader) = reader;
        QVERIFY(fix->enter(chp, pge));
        // Drops whatever entering the page requested, so that the count of two below comes from
        // the taps alone.
        fix->server.clearLog();
        // Opened twice: the second opening fetches the page afresh.
        for (int i = 0; i < 2; ++i) {
            // The same key opens and closes the player. Waiting for the play button before the
            // second tap lets the download finish, so each round makes a complete request.
            fix->tap("btnAud");
            QTRY_VERIFY(playButton()->isVisible());
            fix->tap("btnAud");
            QTRY_VERIFY(!playButton()->isVisible());
        }

        const QStringList seen = recordings();
        QCOMPARE(seen.size(), 2);
        // Splits a log line into path and query number. The number is not predictable, so only its
        // range is checked, while the path must match exactly.
        const QRegularExpression form(QStringLiteral("^GET (.*)\\?(\\d+)$"));
        for (const QString& line : seen) {
            const auto m = form.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            QCOMPARE(m.captured(1), path);
            QVERIFY(m.captured(2).toInt() >= 101 && m.captured(2).toInt() <= 999);
        }
        QCOMPARE(fileBytes(StorageFiles::s1()), fileBytes(fix->server.root() + path));
    }

    void progressThenPlayback() {
        // A slow network: the body takes about a second, so that the cover shows percentages
        // below 100 first.
        fix->server.setFault(QStringLiteral("/Audio-quran/"), QStringLiteral("rate=100000"));
        QVERIFY(fix->enter(2, 1));
        // Set up before the tap, so that the connecting text is caught as the first entry.
        Trail cover([this] { return fix->cover(); });
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playButton()->isVisible(), 10000);

        QStringList shown = cover.seen;
        // Taking the connecting text off leaves a list that must hold nothing but percentages.
        QCOMPARE(shown.takeFirst(), QStringLiteral("Try to connect..."));
        QVERIFY2(shown.size() >= 2, qPrintable(shown.join('|')));
        // Starts below zero so that a first "0 %" still counts as a rise.
        int last = -1;
        for (const QString& text : shown) {
            QVERIFY2(text.endsWith(QStringLiteral(" %")), qPrintable(text));
            // Drops the space and the sign: "37 %" becomes 37. The comparison is strict, so a
            // percentage that repeats or falls back fails the test.
            const int percent = text.chopped(2).toInt();
            QVERIFY(percent > last);
            last = percent;
        }
        QCOMPARE(shown.last(), QStringLiteral("100 %"));

        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
        QVERIFY(playButton()->isActive());
        // Linux counts as Android, where the speed button is offered.
        QVERIFY(fix->part("btnSpd")->isVisible());
        QVERIFY(!fix->part("cvr")->isVisible());
        QVERIFY(!fix->part("m107")->isVisible());
        QVERIFY(!fix->part("m108")->isVisible());
        QVERIFY(fix->part<Reading::SeekBar>("bar")->isOn());
        // The length is not known the moment the button appears, and a position that moves past
        // 300 shows that sound is really advancing, not merely loaded.
        QTRY_VERIFY(fix->player().duration() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > 300, 10000);
    }

    // Without an announced length there is no total to take a share of, so the cover stays at zero
    // instead of failing, and the recording is still saved.
    void noLengthShowsZeroPercent() {
        fix->server.setFault(QStringLiteral("/Audio-quran/"),
                             QStringLiteral("nolength=1&rate=100000"));
        QVERIFY(fix->enter(1, 1));
        Trail cover([this] { return fix->cover(); });
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playButton()->isVisible(), 10000);
        QVERIFY2(cover.seen.contains(QStringLiteral("0 %")), qPrintable(cover.seen.join('|')));
        QVERIFY(StorageFiles::exist(StorageFiles::s1()));
    }

    // The two size rows pin the limit from both sides: a body of 1000 bytes is refused, one of
    // 1001 is kept. The HTML row shows that a page of markup is not stored as a recording.
    void failures_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("saved");
        QTest::addRow("missing page") << "status=404" << false;
        QTest::addRow("server error") << "status=503" << false;
        QTest::addRow("1000 bytes") << "size=1000" << false;
        QTest::addRow("1001 bytes") << "size=1001" << true;
        QTest::addRow("dropped mid-body") << "drop=3000" << false;
        QTest::addRow("stalled") << "stall=2048" << false;
        QTest::addRow("an HTML page") << "body=html" << false;
        QTest::addRow("an endless chunked body") << "chunked=1&endless=1" << false;
    }
    void failures() {
        QFETCH(QString, fault);
        QFETCH(bool, saved);
        // A short limit, so that the stalled row gives up well within the 8000 ms allowed for the
        // failure text.
        fix->player().downloader().setTimeout(600);
        fix->server.setFault(QStringLiteral("/Audio-quran/"), fault);
        QVERIFY(fix->enter(3, 2));
        fix->tap("btnAud");
        // The one accepted row ends here; everything after it describes a failure.
        if (saved) {
            QTRY_VERIFY(playButton()->isVisible());
            QCOMPARE(fileBytes(StorageFiles::s1()).size(), 1001);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(fix->cover(), QStringLiteral("Connection Failed"), 8000);
        // No partial body may stay behind in either slot, and a failed fetch leaves s1 as the slot
        // to use next.
        QVERIFY(!StorageFiles::exist(StorageFiles::s1()));
        QVERIFY(!StorageFiles::exist(StorageFiles::s2()));
        QVERIFY(!playButton()->isVisible());
        QVERIFY(fix->part("cvr")->isVisible());
        QCOMPARE(fix->player().nextSlot(), QStringLiteral("s1"));

        // Closing the player resets the cover for the next opening.
        fix->tap("btnAud");
        QTRY_COMPARE(fix->cover(), QStringLiteral("Try to connect..."));
    }

    // The failure text follows the interface language; the language of the text read stays Arabic
    // here.
    void failureInPersian() {
        AppHarness::current().settings().language = QStringLiteral("fa");
        fix->server.setFault(QStringLiteral("/Audio-quran/"), QStringLiteral("status=503"));
        QVERIFY(fix->enter(2, 1));
        fix->tap("btnAud");
        QTRY_COMPARE(fix->cover(), QStringLiteral("اتصال ناموفق"));
    }

    // Both ends of a late transfer: one gets the rest of its body after a 600 ms stall, the other
    // gets its error status after a 600 ms delay.
    void closingDuringTheMainDownload_data() {
        QTest::addColumn<QString>("fault");
        QTest::addRow("completes later") << "stall=4096&stallms=600";
        QTest::addRow("fails later") << "delay=600&status=503";
    }
    void closingDuringTheMainDownload() {
        QFETCH(QString, fault);
        fix->server.setFault(QStringLiteral("/Audio-quran/"), fault);
        QVERIFY(fix->enter(2, 1));
        fix->tap("btnAud");
        // The close must meet a request already under way, so the test waits until the server has
        // logged it.
        QTRY_VERIFY(!recordings().isEmpty());
        fix->tap("btnAud");
        QTRY_VERIFY(!fix->part("player")->isVisible());
        // Recording starts after the close, so a late percentage or failure text would show up as
        // a second entry.
        Trail cover([this] { return fix->cover(); });
        // Longer than the server takes to finish or fail.
        QTest::qWait(1200);
        QVERIFY(!StorageFiles::exist(StorageFiles::s1()));
        QVERIFY(!playButton()->isVisible());
        QCOMPARE(cover.seen, QStringList{QStringLiteral("Try to connect...")});
        QCOMPARE(fix->player().duration(), 0);
    }

    // In "con" mode the following page is fetched once the current one plays. The fault names only
    // that page's file, so the page on screen, Page002, arrives normally.
    void leavingDuringAPrefetch() {
        AppHarness::current().settings().audioMode = QStringLiteral("con");
        fix->server.setFault(QStringLiteral("/Audio-quran/_qaari1/002/Page003"),
                             QStringLiteral("stall=4096&stallms=600"));
        QVERIFY(fix->enter(2, 1));
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playButton()->isVisible(), 10000);
        // The second request is the prefetch; it is now stalled, which is when the screen is left.
        QTRY_COMPARE(recordings().size(), 2);
        // Taken before leaving, to prove afterwards that the late prefetch did not overwrite the
        // playing slot.
        const QByteArray first = fileBytes(StorageFiles::s1());
        QVERIFY(fix->leave());
        QTest::qWait(1000);
        QCOMPARE(fileBytes(StorageFiles::s1()), first);
        QVERIFY(!StorageFiles::exist(StorageFiles::s2()));
        QCOMPARE(fix->player().nextSlot(), QStringLiteral("s1"));
    }

    // A prefetch that fails is kept from the listener: the current page goes on and the cover
    // stays hidden.
    void failedPrefetchShowsNothing() {
        AppHarness::current().settings().audioMode = QStringLiteral("con");
        fix->server.setFault(QStringLiteral("/Audio-quran/_qaari1/002/Page003"),
                             QStringLiteral("status=404"));
        QVERIFY(fix->enter(2, 1));
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playButton()->isVisible(), 10000);
        // Starts once the main download is complete, so its last text, "100 %", is the only one
        // allowed.
        Trail cover([this] { return fix->cover(); });
        QTRY_COMPARE(recordings().size(), 2);
        // The request is logged before its failure has been handled, so some time is given for a
        // wrong message to appear.
        QTest::qWait(300);
        QCOMPARE(cover.seen, QStringList{QStringLiteral("100 %")});
        QVERIFY(!fix->part("cvr")->isVisible());
        QVERIFY(!StorageFiles::exist(StorageFiles::s2()));
        QCOMPARE(fix->player().nextSlot(), QStringLiteral("s1"));
    }

    // The downloader on its own, as the player drives it: a main download tells its progress
    // and failure, a prefetch neither; a saved slot names the page it holds.
    void downloaderAlone_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("ply");
        QTest::addColumn<bool>("saved");
        QTest::addRow("main, saved") << "rate=100000" << true << true;
        QTest::addRow("prefetch, saved") << "rate=100000" << false << true;
        QTest::addRow("main, missing") << "status=404" << true << false;
        QTest::addRow("prefetch, missing") << "status=404" << false << false;
    }
    void downloaderAlone() {
        QFETCH(QString, fault);
        QFETCH(bool, ply);
        QFETCH(bool, saved);
        const QString path = QStringLiteral("/Audio-quran/_qaari1/002/Page003.mp3");
        fix->server.setFault(QStringLiteral("/Audio-quran/"), fault);
        RecordingDownloader dwn;
        QSignalSpy progress(&dwn, &RecordingDownloader::progress);
        QSignalSpy failed(&dwn, &RecordingDownloader::failed);
        QSignalSpy done(&dwn, &RecordingDownloader::saved);
        // Address and page numbers are passed separately and the numbers only label the fetch:
        // Page003 goes with page 3 here, while the next test pairs Page002 with page 1.
        dwn.start(QStringLiteral("s2"), StorageFiles::s2(), fix->server.url(path), 2, 3, ply, ply);
        // True as soon as start() returns, before the event loop runs, and only when chapter and
        // page both match.
        QVERIFY(dwn.isFetching(2, 3));
        QVERIFY(!dwn.isFetching(2, 2));
        // The end of fetching marks success and failure alike; the short wait after it leaves room
        // for a surplus signal.
        QTRY_VERIFY_WITH_TIMEOUT(!dwn.isFetching(2, 3), 10000);
        QTest::qWait(100);
        QCOMPARE(done.size(), saved ? 1 : 0);
        // One failure signal for "main, missing" and none for the other rows. Progress is expected
        // only for "main, saved", so a 404 must not report any.
        QCOMPARE(failed.size(), !saved && ply ? 1 : 0);
        QCOMPARE(progress.isEmpty(), !(saved && ply));
        if (saved) {
            QCOMPARE(done.first(), (QVariantList{QStringLiteral("s2"), 2, 3, ply}));
            if (ply)
                QCOMPARE(progress.last().first().toInt(), 100);
            QCOMPARE(fileBytes(StorageFiles::s2()), fileBytes(fix->server.root() + path));
        } else {
            QVERIFY(!StorageFiles::exist(StorageFiles::s2()));
        }
    }

    // Stopped in flight: nothing is saved and nothing more is told.
    void downloaderStopped() {
        fix->server.setFault(QStringLiteral("/Audio-quran/"),
                             QStringLiteral("stall=4096&stallms=600"));
        RecordingDownloader dwn;
        QSignalSpy failed(&dwn, &RecordingDownloader::failed);
        QSignalSpy done(&dwn, &RecordingDownloader::saved);
        dwn.start(QStringLiteral("s1"), StorageFiles::s1(),
                  fix->server.url(QStringLiteral("/Audio-quran/_qaari1/002/Page002.mp3")), 2, 1,
                  true, true);
        // Stopping before the request has gone out would not test a transfer in flight.
        QTRY_VERIFY(!recordings().isEmpty());
        dwn.stop();
        // Checked with no wait in between: stop() takes effect before it returns.
        QVERIFY(!dwn.isFetching(2, 1));
        QTest::qWait(1200);
        QVERIFY(done.isEmpty());
        QVERIFY(failed.isEmpty());
        QVERIFY(!StorageFiles::exist(StorageFiles::s1()));
    }

private:
    // Looked up on each call, since every test has its own fixture and a kept pointer would
    // outlive it.
    Reading::PlayButton* playButton() const {
        return fix->part<Reading::PlayButton>(QStringLiteral("btnPly"));
    }
    // Recording requests in the server's log.
    QStringList recordings() const {
        // Matches by substring and keeps the log's order, leaving out requests for anything but
        // recordings.
        return fix->server.log().filter(QStringLiteral("/Audio-quran/"));
    }
    std::unique_ptr<AudioFixture> fix;
};

MIRVALE_PLAYER_TEST_MAIN(TstDownload)
#include "tst_download.moc"
