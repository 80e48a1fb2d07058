#include "AudioFixture.h"
#include "CpuLoad.h"
#include "PlayingRun.h"
#include "SinkCapture.h"
#include "TestMain.h"

#include "platform/PcmFormat.h"
#include "platform/PcmPlayer.h"
#include "services/AudioPlayer.h"
#include "services/Recitation.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Chapter 31 has four pages (Quran pages 411 to 414), chapter 32 three (415 to 417).
constexpr int LONG_CHP = 31;
constexpr int CHP = 32;
constexpr double RATE = PcmFormat::RATE;
constexpr qint64 FADE = PcmFormat::FADE_FRAMES;
// A heard sample next to the silence of a pause may be no larger than a fade's first steps allow:
// eight steps of the loudest sample. A cut without a fade leaves the page's own level there.
constexpr int EDGE_LIMIT = 32767 * 8 / int(FADE);
// A seek or a pause is heard within this of the player being told (an on-screen button acts a
// moment after its release, the desktop's controls as they arrive).
constexpr double HEARD_WITHIN_MS = 50;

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
bool same(const std::vector<qint16>& heard, qint64 i, const std::vector<qint16>& expected,
          qint64 j) {
    return i >= 0 && j >= 0 && i < qint64(heard.size()) && j < qint64(expected.size()) &&
           std::abs(int(heard[size_t(i)]) - int(expected[size_t(j)])) <= 2;
}

// Where `expected` from `from` (within `window` frames after it) is heard whole at heard index
// `at` for 512 samples; -1 when nowhere.
qint64 placeOf(const std::vector<qint16>& heard, qint64 at, const std::vector<qint16>& expected,
               qint64 from, qint64 window) {
    for (qint64 j = qMax<qint64>(0, from); j < from + window; ++j) {
        qint64 n = 0;
        while (n < 512 && same(heard, at + n, expected, j + n))
            ++n;
        if (n == 512)
            return j;
    }
    return -1;
}

// What the two players share, their PcmPlayer, is heard in the in-process run.
#define ONCE_FOR_BOTH_PLAYERS()                                                                    \
    if (TestPlayer::native())                                                                      \
    QSKIP("the sound path the players share is heard in the in-process run")

// The desktop's media controls, calling the native player over the session bus as a media key or
// a panel would. Calls go without waiting for the answer, so that several arrive at once.
class MediaControls {
public:
    MediaControls()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, NAME)) {}
    ~MediaControls() { QDBusConnection::disconnectFromBus(NAME); }

    void send(const QString& method, const QVariantList& args = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(SERVICE, PATH, PLAYER, method);
        call.setArguments(args);
        m_bus.send(call);
    }
    // The track id the desktop is shown; asked while this thread's loop answers for the app.
    QString trackId() {
        QDBusMessage get = QDBusMessage::createMethodCall(
            SERVICE, PATH, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get.setArguments({PLAYER, QStringLiteral("Metadata")});
        QDBusPendingCall reply = m_bus.asyncCall(get);
        if (!QTest::qWaitFor([&] { return reply.isFinished(); }, 5000) || reply.isError())
            return QString();
        const QVariant value = reply.reply().arguments().value(0).value<QDBusVariant>().variant();
        const QVariantMap metadata = qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
        return metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    }

private:
    static inline const QString NAME = QStringLiteral("heard controls");
    static inline const QString SERVICE = QStringLiteral("org.mpris.MediaPlayer2.mirvale");
    static inline const QString PATH = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString PLAYER = QStringLiteral("org.mpris.MediaPlayer2.Player");
    QDBusConnection m_bus;
};

// How the sound went from the old place to the new one at a seek, the first sample of the new
// place being heard at `at`: the old place whole, then fading out to nothing over the fade, then
// the new place fading in.
struct Cut {
    qint64 oldFrame = -1; // the frame of the page where the fade-out began
    int edge = 0;         // the largest sample among the eight either side of the join
    QString why;
};

Cut acrossCut(const std::vector<qint16>& heard, const std::vector<qint16>& page, qint64 at,
              qint64 near) {
    Cut c;
    constexpr qint64 RUN = 128;
    const qint64 fadeAt = at - FADE;
    if (fadeAt < RUN) {
        c.why = QStringLiteral("too little of the old place heard before the seek");
        return c;
    }
    for (qint64 j = qMax<qint64>(0, near - qint64(RATE)); j < near + qint64(RATE) && c.oldFrame < 0;
         ++j) {
        qint64 n = 0;
        while (n < RUN && same(heard, fadeAt - RUN + n, page, j + n))
            ++n;
        if (n == RUN)
            c.oldFrame = j + RUN;
    }
    if (c.oldFrame < 0) {
        c.why = QStringLiteral("the old place is not heard whole before the seek");
        return c;
    }
    // The old place goes on through the fade, each frame at the fade's gain.
    for (qint64 k = 0; k < FADE; ++k) {
        const qint16 page16 = page[size_t(c.oldFrame + k)];
        const int expected = qint16(page16 * (double(FADE - 1 - k) / FADE));
        if (std::abs(int(heard[size_t(fadeAt + k)]) - expected) > 2) {
            c.why = QStringLiteral("the sound before the new place is not the old one fading out "
                                   "(%1 heard, %2 expected at %3 of the fade)")
                        .arg(heard[size_t(fadeAt + k)])
                        .arg(expected)
                        .arg(k);
            return c;
        }
    }
    for (qint64 k = at - 8; k < qMin(qint64(heard.size()), at + 8); ++k)
        c.edge = qMax(c.edge, std::abs(int(heard[size_t(k)])));
    return c;
}

// How the page was heard across one pause: whole up to the fade-out, attenuated through it,
// silent, attenuated through the fade-in, whole again.
struct Held {
    qint64 stopped = -1; // frame of the page where the fade-out began
    qint64 resumed = -1; // frame of the page of the first sound after the silence
    qint64 silence = 0;  // silent samples between
    int edge = 0;        // the largest sample among the eight either side of the silence
    qint64 after = 0;    // samples heard whole after the fade-in
    QString why;
    QString describe() const {
        return QStringLiteral("stopped at %1, resumed at %2, %3 silent, edge %4, %5 after; %6")
            .arg(stopped)
            .arg(resumed)
            .arg(silence)
            .arg(edge)
            .arg(after)
            .arg(why);
    }
};

Held acrossPause(const std::vector<qint16>& heard, const std::vector<qint16>& expected,
                 qint64 start) {
    Held h;
    const qint64 size = qint64(heard.size());
    qint64 i = start;
    qint64 j = 0;
    while (same(heard, i, expected, j))
        ++i, ++j;
    h.stopped = j;
    const auto silentFrom = [&](qint64 at) {
        for (qint64 k = 0; k < 32; ++k)
            if (at + k >= size || std::abs(int(heard[size_t(at + k)])) > 2)
                return false;
        return true;
    };
    for (qint64 faded = 0; i < size && !silentFrom(i); ++i, ++j, ++faded) {
        if (j >= qint64(expected.size()) ||
            std::abs(int(heard[size_t(i)])) > std::abs(int(expected[size_t(j)])) + 2) {
            h.why = QStringLiteral("the sound at the pause is not the page fading out");
            return h;
        }
        if (faded > 4 * FADE) {
            h.why = QStringLiteral("no silence at the pause");
            return h;
        }
    }
    for (qint64 k = qMax(start, i - 8); k < i; ++k)
        h.edge = qMax(h.edge, std::abs(int(heard[size_t(k)])));
    const qint64 quiet = i;
    while (i < size && std::abs(int(heard[size_t(i)])) <= 2)
        ++i;
    h.silence = i - quiet;
    for (qint64 k = i; k < qMin(size, i + 8); ++k)
        h.edge = qMax(h.edge, std::abs(int(heard[size_t(k)])));
    // Past the fade-in the page is whole again; counted back from there, the first sound after
    // the silence stands for the frame of the page it resumed at.
    const qint64 whole = i + 2 * FADE;
    const qint64 place = placeOf(heard, whole, expected, h.stopped - 8 * FADE, 16 * FADE);
    if (place < 0) {
        h.why = QStringLiteral("the page is not heard whole after the pause");
        return h;
    }
    h.resumed = place - (whole - i);
    while (same(heard, whole + h.after, expected, place + h.after))
        ++h.after;
    return h;
}
} // namespace

// What the sink plays, sample by sample, read off a PulseAudio pipe sink: noise recordings, so
// that a skipped or repeated stretch of samples cannot hide, against the decoder's own output.
// Seeks and pauses are heard through both players, the native one moved by the desktop's media
// controls.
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
        const int briefSeconds[] = {8, 8, 3};
        for (int k = 1; k <= 3; ++k)
            QVERIFY(
                makeNoise(reciterPage(briefContent.path(), CHP, k), briefSeconds[k - 1], 9 + k));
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
        ONCE_FOR_BOTH_PLAYERS();
        begin(CHP);
        const std::vector<qint16> page = decodedLeft(reciterPage(content.path(), CHP, 1));
        QVERIFY(page.size() > size_t(89 * RATE));
        capture.clear();
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(
            playerSounding(*fix) && !fix->player().player().pcm()->queuedFile().isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > 8000, 30000);
        fix->tap("btnPly");
        QTRY_VERIFY(!playerSounding(*fix));
        QTest::qWait(300);
        fix->tap("btnPly");
        QTRY_VERIFY(playerSounding(*fix));
        const qint64 resumedAt = fix->player().position();
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > resumedAt + 2000, 10000);
        const size_t beforeSeek = capture.left().size();
        const qint64 seekTo = fix->player().duration() / 2;
        fix->player().seek(seekTo);
        // Half a second past the two seconds checked below: the capture trails what the player
        // reports by the sink's queue and the monitor's own latency.
        QTRY_VERIFY_WITH_TIMEOUT(fix->player().position() > seekTo + 2500, 10000);
        fix->tap("btnAud");
        const std::vector<qint16> heard = capture.left();

        const std::vector<qint16> untilSeek(heard.begin(), heard.begin() + long(beforeSeek));
        // The page from its first sample, past its fade-in.
        const std::vector<qint16> pageAfterFade(page.begin() + long(FADE), page.end());
        const Following start = follow(untilSeek, pageAfterFade);
        QVERIFY2(start.start >= 0, "the page's first samples were never heard");
        // The pause was heard as silence between two fades, and the page went on after it
        // from the frame where it had stopped.
        const Held held = acrossPause(untilSeek, pageAfterFade, start.start);
        QVERIFY2(held.why.isEmpty(), qPrintable(held.describe()));
        QVERIFY2(held.silence > 0, qPrintable(held.describe()));
        QVERIFY2(qAbs(held.resumed - (held.stopped + FADE)) <= 4, qPrintable(held.describe()));
        QVERIFY2(held.after > qint64(RATE), qPrintable(held.describe()));
        QVERIFY2(start.start + held.stopped > qint64(7 * RATE), qPrintable(held.describe()));

        const qint64 seekFrame = seekTo * PcmFormat::RATE / 1000 + FADE;
        const std::vector<qint16> fromSeek(page.begin() + long(seekFrame), page.end());
        const std::vector<qint16> afterSeek(heard.begin() + long(beforeSeek), heard.end());
        const Following seek = follow(afterSeek, fromSeek);
        QVERIFY2(seek.start >= 0, "the sound after the seek is not the page from there");
        QVERIFY2(seek.lost == 0 && seek.doubled == 0 && seek.inserted == 0 && seek.silence == 0,
                 qPrintable(seek.describe()));
        QVERIFY2(seek.matched > qint64(2 * RATE), qPrintable(seek.describe()));
    }

    // A seek is heard at once, at its very place; of seeks made one right after the other only
    // the last is heard.
    void aSeekIsHeardAtOnce_data() {
        QTest::addColumn<QList<qint64>>("targets");
        QTest::addRow("forward") << QList<qint64>{40000};
        QTest::addRow("back") << QList<qint64>{1000};
        QTest::addRow("three at once, the last heard") << QList<qint64>{30000, 60000, 20000};
    }
    void aSeekIsHeardAtOnce() {
        QFETCH(QList<qint64>, targets);
        begin(CHP);
        const std::vector<qint16> page = decodedLeft(reciterPage(content.path(), CHP, 1));
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playerSounding(*fix) && fix->player().position() > 3000, 30000);
        const qint64 oldMs = fix->player().position();
        // The native player is moved by the desktop's controls, the in-process one by the app;
        // either way the time counts from the last seek's arrival.
        MediaControls controls;
        const QString track = TestPlayer::native() ? controls.trackId() : QString();
        QVERIFY(!TestPlayer::native() || !track.isEmpty());
        qint64 actedAt = 0;
        const QMetaObject::Connection moved =
            connect(&fix->player(), &Recitation::movedElsewhere, this,
                    [&] { actedAt = qint64(capture.left().size()); });
        capture.clear();
        for (const qint64 ms : std::as_const(targets)) {
            if (TestPlayer::native())
                controls.send(QStringLiteral("SetPosition"),
                              {QVariant::fromValue(QDBusObjectPath(track)), qlonglong(ms * 1000)});
            else
                fix->player().seek(ms);
        }
        QTest::qWait(1200);
        disconnect(moved);
        // The sound runs on while the capture is read: what was heard by then lies between the
        // positions read before and after it, give or take the 10 ms the position may be off and
        // one step of the sink's clock, by which it moves (about 10 ms, more on a loaded machine).
        const qint64 positionBefore = fix->player().position();
        const std::vector<qint16> heard = capture.left();
        const qint64 positionAfter = fix->player().position();
        fix->tap("btnAud");
        // Where the last target's sound is whole (past its fade-in), counted back to its start.
        const qint64 frame = targets.last() * PcmFormat::RATE / 1000;
        qint64 at = -1;
        for (qint64 i = 0; i + 512 < qint64(heard.size()) && at < 0; ++i)
            if (placeOf(heard, i, page, frame + FADE, 1) >= 0)
                at = i - FADE;
        QVERIFY2(at >= 0, "the new place was never heard");
        const double silentMs = double(at - actedAt) * 1000 / RATE;
        QVERIFY2(silentMs <= HEARD_WITHIN_MS, qPrintable(QStringLiteral("%1 ms").arg(silentMs)));
        // The old place was not cut: it faded out into the new place's fade-in.
        const Cut cut = acrossCut(heard, page, at, oldMs * PcmFormat::RATE / 1000);
        QVERIFY2(cut.why.isEmpty(), qPrintable(cut.why));
        QVERIFY2(cut.edge <= EDGE_LIMIT,
                 qPrintable(QStringLiteral("%1 at the join").arg(cut.edge)));
        qInfo("%s: the new place heard %.1f ms after the seek; at the join at most %d",
              TestPlayer::name(), silentMs, cut.edge);
        const std::vector<qint16> rest(heard.begin() + long(at + FADE), heard.end());
        const Following f =
            follow(rest, std::vector<qint16>(page.begin() + long(frame + FADE), page.end()));
        QVERIFY2(f.start == 0 && f.lost == 0 && f.doubled == 0 && f.inserted == 0 &&
                     f.silence == 0 && f.matched > qint64(RATE / 2),
                 qPrintable(f.describe()));
        // The position is what is heard.
        const double heardToMs = double(frame + qint64(heard.size()) - at) * 1000 / RATE;
        QVERIFY2(heardToMs >= double(positionBefore) - 20 &&
                     heardToMs <= double(positionAfter) + 20,
                 qPrintable(QStringLiteral("position %1 to %2 ms, heard to %3 ms")
                                .arg(positionBefore)
                                .arg(positionAfter)
                                .arg(heardToMs)));
    }

    // A pause fades the sound out, and while paused the position is the last frame heard; play
    // fades it in again from the next frame. No step at either edge is larger than the fade's.
    void aPauseIsHeardWhereItHolds() {
        begin(CHP);
        const std::vector<qint16> page = decodedLeft(reciterPage(content.path(), CHP, 1));
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playerSounding(*fix) && fix->player().position() > 3000, 30000);
        const qint64 from = fix->player().position() + 1000;
        fix->player().seek(from);
        QTest::qWait(1000);
        capture.clear();
        // The button acts a moment after its release, the desktop's controls as they arrive;
        // from then on the pause is heard at once.
        MediaControls controls;
        qint64 actedAt = -1;
        const auto act = [&] { actedAt = qint64(capture.left().size()); };
        const QMetaObject::Connection acted[] = {
            connect(&fix->player(), &Recitation::halted, this, act),
            connect(&fix->player(), &Recitation::pausedElsewhere, this, act)};
        if (TestPlayer::native())
            controls.send(QStringLiteral("Pause"));
        else
            fix->tap("btnPly");
        QTRY_VERIFY(!playerSounding(*fix));
        for (const QMetaObject::Connection& c : acted)
            disconnect(c);
        QVERIFY(actedAt >= 0);
        QTest::qWait(600);
        const qint64 pausedAt = fix->player().position();
        QTest::qWait(200);
        QCOMPARE(fix->player().position(), pausedAt);
        if (TestPlayer::native())
            controls.send(QStringLiteral("Play"));
        else
            fix->tap("btnPly");
        QTRY_VERIFY(playerSounding(*fix));
        QTest::qWait(1500);
        const std::vector<qint16> heard = capture.left();
        fix->tap("btnAud");

        // The heard samples begin inside the page, wherever it was at the press.
        const qint64 start = 0;
        const qint64 frame =
            placeOf(heard, start, page, from * PcmFormat::RATE / 1000, qint64(3 * RATE));
        QVERIFY2(frame >= 0, "the page was not heard before the pause");
        const std::vector<qint16> expected(page.begin() + long(frame), page.end());
        const Held held = acrossPause(heard, expected, start);
        QVERIFY2(held.why.isEmpty(), qPrintable(held.describe()));
        QVERIFY2(held.silence > qint64(RATE / 4), qPrintable(held.describe()));
        QVERIFY2(qAbs(held.resumed - (held.stopped + FADE)) <= 4, qPrintable(held.describe()));
        QVERIFY2(held.after > qint64(RATE), qPrintable(held.describe()));
        QVERIFY2(held.edge <= EDGE_LIMIT, qPrintable(held.describe()));
        // Heard at once: silent by the end of the fade-out begun within the sink's short queue.
        const double silentAfterMs = double(held.stopped + FADE - actedAt) * 1000 / RATE;
        QVERIFY2(silentAfterMs <= HEARD_WITHIN_MS,
                 qPrintable(QStringLiteral("silent %1 ms after the press").arg(silentAfterMs)));
        qInfo("%s: silent %.1f ms after the pause; at the edges at most %d", TestPlayer::name(),
              silentAfterMs, held.edge);
        // The position shown while paused is where the sound stopped: the end of the fade-out.
        const double stoppedMs = double(frame + held.stopped + FADE) * 1000 / RATE;
        QVERIFY2(
            qAbs(double(pausedAt) - stoppedMs) <= 10,
            qPrintable(
                QStringLiteral("position %1 ms, heard to %2 ms").arg(pausedAt).arg(stoppedMs)));
    }

    // The sink's queue is short, yet on a small machine kept busy (two processors, each with a
    // process spinning on it, the sound server among them) a chapter plays through without a
    // gap: every sample of each page and of the joins, in order.
    void aChapterPlaysWholeUnderLoad() {
        ONCE_FOR_BOTH_PLAYERS();
        CpuLoad load;
        QVERIFY(load.isRunning());
        begin(CHP, briefContent.path());
        capture.clear();
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(playerSounding(*fix), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!playerSounding(*fix), 60000);
        QTest::qWait(200);
        const std::vector<qint16> heard = capture.left();

        std::vector<qint16> pages;
        for (int k = 1; k <= 3; ++k)
            pages = joined(pages, decodedLeft(reciterPage(briefContent.path(), CHP, k)));
        const std::vector<qint16> expected(pages.begin() + long(FADE), pages.end());
        const Following f = follow(heard, expected);
        QVERIFY2(f.start >= 0, "the first page's first samples were never heard");
        QVERIFY2(f.matched == qint64(expected.size()), qPrintable(f.describe()));
        QVERIFY2(f.lost == 0 && f.doubled == 0 && f.inserted == 0 && f.silence == 0,
                 qPrintable(f.describe()));
    }

    // A two-minute page and the next one queued behind it play in far less memory than their
    // decoded samples (21 MiB each).
    void aLongPageKeepsMemoryBounded() {
        ONCE_FOR_BOTH_PLAYERS();
        begin(LONG_CHP);
        QTest::qWait(200);
        const qint64 reading = residentBytes();
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(
            playerSounding(*fix) && !fix->player().player().pcm()->queuedFile().isEmpty(), 20000);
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
        ONCE_FOR_BOTH_PLAYERS();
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

        // The first page past its fade-in, then every sample of the joins.
        const std::vector<qint16> pages = joined(
            joined(decodedLeft(a, 0, rate), decodedLeft(b, 0, rate)), decodedLeft(c, 0, rate));
        const std::vector<qint16> expected(pages.begin() + long(FADE), pages.end());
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
        ONCE_FOR_BOTH_PLAYERS();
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
        // Past the fade-in of the start.
        const std::vector<qint16> faded(before.begin() + long(FADE), before.end());
        const Following start = follow(heard, faded);
        QVERIFY2(start.start >= 0, "the page's first samples were never heard");
        const qint64 agreed = FADE + prefix(heard, start.start, faded);
        QVERIFY2(agreed > qint64(RATE) && agreed < qint64(before.size()),
                 qPrintable(QString::number(agreed)));
        // The new rate's first samples may agree with the old one's by chance (the stretcher
        // starts with its input): the switch lies within a few samples before the disagreement.
        Following f;
        std::vector<qint16> expected;
        for (qint64 switched = agreed; switched > agreed - 64; --switched) {
            expected.assign(before.begin() + long(FADE), before.begin() + long(switched));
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
    void begin(int chp, const QString& root = QString()) {
        fix = std::make_unique<AudioFixture>(root.isEmpty() ? content.path() : root);
        QVERIFY(enterForPlaying(*fix, chp, TestPlayer::native()));
    }

    SinkCapture capture;
    QTemporaryDir content;
    QTemporaryDir shortDir;
    // Chapter 32 with pages of a few seconds.
    QTemporaryDir briefContent;
    std::unique_ptr<AudioFixture> fix;
};

MIRVALE_PLAYER_TEST_MAIN(TstHeard)
#include "tst_heard.moc"
