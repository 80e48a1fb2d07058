#include "AudioFixture.h"
#include "PlayingRun.h"
#include "SinkCapture.h"

#include "platform/PcmFormat.h"
#include "platform/PcmPlayer.h"
#include "services/AudioPlayer.h"
#include "services/Recitation.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Chapter 31 has four pages (Quran pages 411 to 414), chapter 32 three (415 to 417).
constexpr int LONG_CHP = 31;
constexpr int CHP = 32;
constexpr double RATE = PcmFormat::RATE;

std::vector<qint16> joined(std::vector<qint16> a, const std::vector<qint16>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected samples heard in order from the start, before anything else is heard.
qint64 prefix(const std::vector<qint16>& heard, qint64 start, const std::vector<qint16>& expected) {
    qint64 n = 0;
    while (start + n < qint64(heard.size()) && n < qint64(expected.size()) &&
           std::abs(int(heard[size_t(start + n)]) - int(expected[size_t(n)])) <= 2)
        ++n;
    return n;
}
} // namespace

// What the sink plays, sample by sample, read off a PulseAudio pipe sink: noise recordings, so
// that a skipped or repeated stretch of samples cannot hide, against the decoder's own output.
class TstHeard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(capture.isReady(), qPrintable(capture.why()));
        PcmPlayer::setDefaultDevice(capture.deviceId());
        const QString root = content.path();
        // The first page and the one fetched, decoded and queued while it plays are long, as a
        // page's recitation is.
        QVERIFY(makeNoise(reciterPage(root, CHP, 1), 90, 1));
        QVERIFY(makeNoise(reciterPage(root, CHP, 2), 90, 2));
        QVERIFY(makeNoise(reciterPage(root, CHP, 3), 3, 3));
        QVERIFY(makeNoise(reciterPage(root, LONG_CHP, 1), 120, 4));
        QVERIFY(makeNoise(reciterPage(root, LONG_CHP, 2), 120, 5));
        for (int k = 1; k <= 3; ++k)
            QVERIFY(makeNoise(shortDir.path() + QStringLiteral("/%1.mp3").arg(k), 2, 5 + k));
        QVERIFY(makeNoise(shortDir.path() + QStringLiteral("/6s.mp3"), 6, 9));
    }
    void cleanup() {
        if (fix && fix->run.player())
            fix->player().destroy();
        fix.reset();
    }

    // The first page from its first sample, while the next page is fetched, decoded and queued;
    // then held and resumed, then moved to its middle: every sample in order, none lost or
    // repeated, at the start, after the pause, after the seek.
    void firstPageIsHeardWhole() {
        begin(CHP);
        const std::vector<qint16> page = decodedLeft(reciterPage(content.path(), CHP, 1));
        QVERIFY(page.size() > size_t(89 * RATE));
        capture.clear();
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(localPlayerSounding(*fix) &&
                                     !fix->player().player().pcm()->queuedFile().isEmpty(),
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > 8000, 30000);
        fix->tap("btnPly");
        QTRY_VERIFY(!localPlayerSounding(*fix));
        QTest::qWait(300);
        fix->tap("btnPly");
        QTRY_VERIFY(localPlayerSounding(*fix));
        const qint64 resumedAt = fix->player().position();
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > resumedAt + 2000, 10000);
        const size_t beforeSeek = capture.left().size();
        const qint64 seekTo = fix->player().duration() / 2;
        fix->player().seek(seekTo);
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > seekTo + 2000, 10000);
        fix->tap("btnAud");
        const std::vector<qint16> heard = capture.left();

        const std::vector<qint16> untilSeek(heard.begin(), heard.begin() + long(beforeSeek));
        const Following start = follow(untilSeek, page);
        QVERIFY2(start.start >= 0, "the page's first samples were never heard");
        QVERIFY2(start.lost == 0 && start.doubled == 0 && start.inserted == 0,
                 qPrintable(start.describe()));
        // The pause was heard as silence, and the page went on after it.
        QVERIFY2(start.silence > 0, qPrintable(start.describe()));
        QVERIFY2(start.matched > qint64(10 * RATE), qPrintable(start.describe()));

        const qint64 seekFrame = seekTo * PcmFormat::RATE / 1000;
        const std::vector<qint16> fromSeek(page.begin() + long(seekFrame), page.end());
        const std::vector<qint16> afterSeek(heard.begin() + long(beforeSeek), heard.end());
        const Following seek = follow(afterSeek, fromSeek);
        QVERIFY2(seek.start >= 0, "the sound after the seek is not the page from there");
        QVERIFY2(seek.lost == 0 && seek.doubled == 0 && seek.inserted == 0 && seek.silence == 0,
                 qPrintable(seek.describe()));
        QVERIFY2(seek.matched > qint64(2 * RATE), qPrintable(seek.describe()));
    }

    // A two-minute page and the next one queued behind it play in far less memory than their
    // decoded samples (21 MiB each).
    void aLongPageKeepsMemoryBounded() {
        begin(LONG_CHP);
        QTest::qWait(200);
        const qint64 reading = residentBytes();
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(localPlayerSounding(*fix) &&
                                     !fix->player().player().pcm()->queuedFile().isEmpty(),
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > 3000, 20000);
        const qint64 playingBytes = residentBytes();
        QVERIFY2(playingBytes - reading < 30 * 1024 * 1024,
                 qPrintable(QStringLiteral("%1 MiB reading, %2 MiB playing")
                                .arg(reading / 1048576.0)
                                .arg(playingBytes / 1048576.0)));
    }

    // Pages queued one after the other sound as one stream: the last sample of one is followed
    // by the first of the next, at normal speed and fast (each page stretched whole).
    void joinsAreSampleExact_data() {
        QTest::addColumn<double>("rate");
        QTest::addRow("normal speed") << 1.0;
        QTest::addRow("fast") << 1.375;
    }
    void joinsAreSampleExact() {
        QFETCH(double, rate);
        const QString a = shortDir.path() + QStringLiteral("/1.mp3");
        const QString b = shortDir.path() + QStringLiteral("/2.mp3");
        const QString c = shortDir.path() + QStringLiteral("/3.mp3");
        PcmPlayer player;
        player.setRate(rate);
        QSignalSpy loaded(&player, &PcmPlayer::loaded);
        QSignalSpy ended(&player, &PcmPlayer::ended);
        connect(&player, &PcmPlayer::ended, &player, [&](bool continued) {
            if (continued && player.file() == b)
                player.queue(c);
        });
        player.load(a);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
        player.queue(b);
        QTRY_COMPARE_WITH_TIMEOUT(player.queuedFile(), b, 10000);
        capture.clear();
        player.play(0);
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty() && !ended.last().at(0).toBool(), 20000);
        QCOMPARE(ended.size(), 3);
        QTest::qWait(200);

        const std::vector<qint16> expected = joined(
            joined(decodedLeft(a, 0, rate), decodedLeft(b, 0, rate)), decodedLeft(c, 0, rate));
        const Following f = follow(capture.left(), expected);
        QVERIFY2(f.start >= 0, "the first page's first samples were never heard");
        QVERIFY2(f.matched == qint64(expected.size()), qPrintable(f.describe()));
        QVERIFY2(f.lost == 0 && f.doubled == 0 && f.inserted == 0 && f.silence == 0,
                 qPrintable(f.describe()));
    }

    // The speed changes mid-page: what had been handed to the sink plays out at the old rate,
    // and the rest of the page follows at the new one from the frame that the first unplayed
    // sample stood for. At normal speed that frame is exact; from the fast speed it is where the
    // stretched output stands in the page, within what the stretcher holds.
    void aRateChangeLosesAndRepeatsNothing_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addRow("to fast") << 1.0 << 1.375;
        QTest::addRow("back to normal") << 1.375 << 1.0;
    }
    void aRateChangeLosesAndRepeatsNothing() {
        QFETCH(double, from);
        QFETCH(double, to);
        const QString file = shortDir.path() + QStringLiteral("/6s.mp3");
        PcmPlayer player;
        player.setRate(from);
        QSignalSpy loaded(&player, &PcmPlayer::loaded);
        QSignalSpy ended(&player, &PcmPlayer::ended);
        player.load(file);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
        capture.clear();
        player.play(0);
        QTRY_VERIFY_WITH_TIMEOUT(player.position() > 2000, 10000);
        player.setRate(to);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
        QTest::qWait(200);

        const std::vector<qint16> heard = capture.left();
        const std::vector<qint16> before = decodedLeft(file, 0, from);
        const Following start = follow(heard, before);
        QVERIFY2(start.start >= 0, "the page's first samples were never heard");
        const qint64 agreed = prefix(heard, start.start, before);
        QVERIFY2(agreed > qint64(RATE) && agreed < qint64(before.size()),
                 qPrintable(QString::number(agreed)));
        // The new rate's first samples may agree with the old one's by chance (the stretcher
        // starts with its input): the switch lies within a few samples before the disagreement.
        Following f;
        std::vector<qint16> expected;
        for (qint64 switched = agreed; switched > agreed - 64; --switched) {
            expected.assign(before.begin(), before.begin() + long(switched));
            expected =
                joined(expected, decodedLeft(file, std::llround(double(switched) * from), to));
            f = follow(heard, expected);
            if (f.matched == qint64(expected.size()))
                break;
        }
        QVERIFY2(f.matched == qint64(expected.size()), qPrintable(f.describe()));
        QVERIFY2(f.lost == 0 && f.doubled == 0 && f.inserted == 0 && f.silence == 0,
                 qPrintable(f.describe()));
    }

private:
    void begin(int chp) {
        fix = std::make_unique<AudioFixture>(content.path());
        QVERIFY(enterForPlaying(*fix, chp));
    }

    SinkCapture capture;
    QTemporaryDir content;
    QTemporaryDir shortDir;
    std::unique_ptr<AudioFixture> fix;
};

QTEST_MAIN(TstHeard)
#include "tst_heard.moc"
