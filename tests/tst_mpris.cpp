#include "AudioFixture.h"

#include "interface/reading/LabelButton.h"
#include "interface/reading/PlayButton.h"
#include "interface/reading/SeekBar.h"
#include "interface/reading/SeekFill.h"

#include "platform/PcmPlayer.h"
#include "services/AudioPlayer.h"
#include "services/Recitation.h"
#include "services/Selection.h"
#include "services/Settings.h"
#include "TestMain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int CHP = 32;
const QString PLAYER = QStringLiteral("org.mpris.MediaPlayer2.Player");

const QString SERVICE = QStringLiteral("org.mpris.MediaPlayer2.mirvale");

} // namespace

// What a desktop's media controls hear from the service: its signals, through a connection of
// their own to the bus.
class Observer : public QObject {
    Q_OBJECT
public:
    Observer()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("observer"))) {
        m_bus.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"), PLAYER,
                      QStringLiteral("Seeked"), this, SLOT(onSeeked(qlonglong)));
        m_bus.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"),
                      QStringLiteral("org.freedesktop.DBus.Properties"),
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(onChanged(QString, QVariantMap, QStringList)));
    }
    ~Observer() override { QDBusConnection::disconnectFromBus(QStringLiteral("observer")); }
    bool serviceOnBus() const { return m_bus.interface()->isServiceRegistered(SERVICE); }

    QList<qint64> seekedMs;
    QStringList statuses;

private slots:
    void onSeeked(qlonglong us) { seekedMs << us / 1000; }
    void onChanged(const QString&, const QVariantMap& changed, const QStringList&) {
        if (changed.contains(QStringLiteral("PlaybackStatus")))
            statuses << changed.value(QStringLiteral("PlaybackStatus")).toString();
    }

private:
    QDBusConnection m_bus;
};

// The native player on a private session bus, reached as the desktop's media controls reach it.
class TstMpris : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "no private bus");
        QVERIFY(!makeShortContent(m_short, CHP, 3, 2000).isEmpty());
        QVERIFY(!makeShortContent(m_long, 2, 1, 12000).isEmpty());
    }
    void cleanup() {
        if (m_fix && m_fix->run.player())
            m_fix->player().destroy();
        m_fix.reset();
    }

    void metadataAndRemoteCommands_data() {
        QTest::addColumn<QString>("lng");
        QTest::addColumn<QString>("shwLng");
        QTest::addColumn<QString>("artist");
        QTest::addRow("Arabic reciter 2, English") << "en"
                                                   << "ar"
                                                   << "Mohamed Siddiq al-Minshawi";
        QTest::addRow("Persian reader, Persian") << "fa"
                                                 << "fa"
                                                 << "روخوان فارسی میرواله";
    }
    void metadataAndRemoteCommands() {
        QFETCH(QString, lng);
        QFETCH(QString, shwLng);
        QFETCH(QString, artist);
        begin(QString(), QStringLiteral("pge"), 2, 1, lng, shwLng, QStringLiteral("2"));
        QVERIFY(player().isNative());
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(nativePlaying(), 10000);
        QVERIFY(player().isNative());

        QString metadata;
        QTRY_VERIFY_WITH_TIMEOUT((metadata = property(QStringLiteral("Metadata")))
                                     .contains(fix().part<Reading::LabelButton>("txtMc")->text()),
                                 5000);
        QVERIFY2(metadata.contains('"' + artist + '"'), qPrintable(metadata));
        const QRegularExpression art(QStringLiteral("\"(file://[^\"]+\\.png)\""));
        const QString artUrl = art.match(metadata).captured(1);
        QVERIFY2(QImage(QUrl(artUrl).toLocalFile()).width() == 512, qPrintable(metadata));
        QVERIFY(property(QStringLiteral("PlaybackStatus")).contains("\"Playing\""));

        QVERIFY(call(QStringLiteral("PlayPause")));
        QTRY_VERIFY(!nativePlaying());
        // The reading screen shows the pause: play button and a dimmed, resting fill.
        QCOMPARE(playButton()->state(), QStringLiteral("ply"));
        QCOMPARE(fix().part("sld")->opacity(), 0.5);
        QVERIFY(property(QStringLiteral("PlaybackStatus")).contains("\"Paused\""));
        const qint64 pausedAt = player().position();
        QVERIFY(pausedAt > 0);
        // A remote pause leaves the seek bar taking taps.
        QVERIFY(fix().part<Reading::SeekBar>("bar")->isOn());

        QVERIFY(call(QStringLiteral("PlayPause")));
        QTRY_VERIFY(nativePlaying());
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
        QCOMPARE(fix().part("sld")->opacity(), 1.0);
        QVERIFY(qAbs(player().position() - pausedAt) < 500);

        QVERIFY(call(QStringLiteral("Pause")));
        QTRY_VERIFY(!nativePlaying());
        QCOMPARE(playButton()->state(), QStringLiteral("ply"));
        QVERIFY(call(QStringLiteral("Play")));
        QTRY_VERIFY(nativePlaying());
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
    }

    // Nothing loaded reads "Stopped", whichever way playback ended, and Play is refused then;
    // a recording that ended on the chapter's last page stays loaded and plays again.
    void stoppedWhenNothingSounds_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("loaded");
        QTest::addRow("closing the player") << "close" << false;
        QTest::addRow("back to the home screen") << "back" << false;
        QTest::addRow("the chapter's last page ends") << "end" << true;
    }
    void stoppedWhenNothingSounds() {
        QFETCH(QString, how);
        QFETCH(bool, loaded);
        Observer ear;
        if (how == "end")
            begin(m_short.path(), QStringLiteral("con"), CHP, 3);
        else
            begin(QString(), QStringLiteral("pge"), CHP, 1);
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(nativePlaying(), 10000);
        QTRY_VERIFY(property(QStringLiteral("PlaybackStatus")).contains("\"Playing\""));
        QVERIFY(property(QStringLiteral("CanPlay")).contains("true"));
        if (how == "close")
            fix().tap("btnAud");
        else if (how == "back")
            QVERIFY(fix().leave());
        QTRY_VERIFY_WITH_TIMEOUT(!nativePlaying(), 5000);
        QTRY_VERIFY(property(QStringLiteral("PlaybackStatus")).contains("\"Stopped\""));
        // Told to the desktop, not only there to be read.
        QTRY_COMPARE(ear.statuses.value(ear.statuses.size() - 1), QStringLiteral("Stopped"));
        QVERIFY(!ear.statuses.contains(QStringLiteral("Paused")));
        QCOMPARE(positionMs(), 0);
        const QString can = loaded ? "true" : "false";
        for (const char* name : {"CanPlay", "CanPause", "CanSeek"})
            QVERIFY2(property(QLatin1String(name)).contains(can), name);
        if (!loaded) {
            QVERIFY(property(QStringLiteral("Metadata")).contains("NoTrack"));
            QVERIFY(call(QStringLiteral("Play")));
            QVERIFY(call(QStringLiteral("PlayPause")));
            QTest::qWait(300);
            QVERIFY(!nativePlaying());
            QVERIFY(property(QStringLiteral("PlaybackStatus")).contains("\"Stopped\""));
            if (how == "close")
                QVERIFY(!playButton()->isVisible());
            return;
        }
        QCOMPARE(int(AppHarness::current().selection().page), 3);
        QVERIFY(call(QStringLiteral("Play")));
        QTRY_VERIFY(nativePlaying());
        QVERIFY(player().position() < 600);
        QTRY_VERIFY(property(QStringLiteral("PlaybackStatus")).contains("\"Playing\""));
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
    }

    // At a page change the desktop is told the new page's title, id and length together: every
    // Metadata read, however soon after the change, pairs a page with that page's own length.
    void metadataChangesAsOne() {
        QTemporaryDir mixed;
        QTemporaryDir longer;
        QVERIFY(!makeShortContent(mixed, CHP, 3, 1500).isEmpty());
        QVERIFY(!makeShortContent(longer, CHP, 3, 3500).isEmpty());
        // The second page is longer than the others.
        const QString second = QStringLiteral("/Audio-quran/_qaari1/032/Page416.mp3");
        QVERIFY(QFile::remove(mixed.path() + second));
        QVERIFY(QFile::copy(longer.path() + second, mixed.path() + second));
        begin(mixed.path(), QStringLiteral("con"), CHP, 1);
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(nativePlaying(), 10000);
        const QRegularExpression lengthUs(
            QStringLiteral("mpris:length\"\\s+variant\\s+int64 (\\d+)"));
        const QRegularExpression page(
            QStringLiteral("object path \"/org/mirvale/chapter\\d+/page(\\d+)\""));
        QHash<int, QList<qint64>> lengths;
        QElapsedTimer reading;
        reading.start();
        while (reading.elapsed() < 12000 &&
               !(AppHarness::current().selection().page == 3 && !nativePlaying())) {
            const QString metadata = property(QStringLiteral("Metadata"));
            const QRegularExpressionMatch p = page.match(metadata);
            const QRegularExpressionMatch l = lengthUs.match(metadata);
            if (p.hasMatch() && l.hasMatch())
                lengths[p.captured(1).toInt()] << l.captured(1).toLongLong() / 1000;
        }
        QVERIFY2(lengths.size() >= 2, qPrintable(QString::number(lengths.size())));
        for (auto it = lengths.cbegin(); it != lengths.cend(); ++it) {
            const qint64 expected = it.key() == 2 ? 3500 : 1500;
            for (const qint64 ms : it.value())
                QVERIFY2(
                    qAbs(ms - expected) < 150,
                    qPrintable(QStringLiteral("page %1 told with %2 ms").arg(it.key()).arg(ms)));
        }
    }

    // Seeking from outside moves the recording and the fill as a tap on the seek bar does, and
    // the desktop hears where it went; what cannot be done is refused.
    void seekingFromOutside() {
        Observer ear;
        begin(m_long.path(), QStringLiteral("pge"), 2, 1);
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(nativePlaying(), 10000);
        QString metadata;
        const QRegularExpression lengthUs(
            QStringLiteral("mpris:length\"\\s+variant\\s+int64 (\\d+)"));
        QTRY_VERIFY(lengthUs.match(metadata = property(QStringLiteral("Metadata"))).hasMatch());
        QCOMPARE(lengthUs.match(metadata).captured(1).toLongLong(), player().duration() * 1000);
        QVERIFY(property(QStringLiteral("CanSeek")).contains("true"));
        const QString track = QRegularExpression(QStringLiteral("object path \"([^\"]+)\""))
                                  .match(metadata)
                                  .captured(1);
        QVERIFY2(track.startsWith("/org/mirvale/"), qPrintable(metadata));
        const qint64 length = player().duration();
        QVERIFY(length > 2000);
        auto* sld = fix().part<Reading::SeekFill>("sld");

        // To a place, as the desktop's slider asks.
        QVERIFY(setPosition(track, length / 2));
        QTRY_VERIFY(!ear.seekedMs.isEmpty());
        QCOMPARE(ear.seekedMs.last(), length / 2);
        QVERIFY(nativePlaying());
        QVERIFY(qAbs(player().position() - length / 2) < 400);
        QVERIFY(fillFollows(sld, length));
        QVERIFY(qAbs(positionMs() - player().position()) < 400);

        // By an offset, as a media key's skip does; back past the start is the start.
        QVERIFY(call(QStringLiteral("Seek"), {QStringLiteral("int64:-100000000")}));
        QTRY_COMPARE(ear.seekedMs.size(), 2);
        QCOMPARE(ear.seekedMs.last(), 0);
        QVERIFY(player().position() < 400);
        QVERIFY(fillFollows(sld, length));

        // Refused: past the end, a track that is not the one playing, a place before the start.
        QVERIFY(call(QStringLiteral("Seek"), {QStringLiteral("int64:%1").arg(length * 2000)}));
        QVERIFY(setPosition(QStringLiteral("/org/mirvale/other"), length / 2));
        QVERIFY(setPosition(track, -1));
        QVERIFY(setPosition(track, length + 1000));
        QTest::qWait(300);
        QCOMPARE(ear.seekedMs.size(), 2);
        QVERIFY(player().position() < length / 2 - 1000);

        // Paused from the desktop, a seek moves the place to resume from and stays paused.
        QVERIFY(call(QStringLiteral("Pause")));
        QTRY_VERIFY(!nativePlaying());
        QVERIFY(setPosition(track, length * 3 / 4));
        QTRY_COMPARE(ear.seekedMs.size(), 3);
        QVERIFY(!nativePlaying());
        QVERIFY(property(QStringLiteral("PlaybackStatus")).contains("\"Paused\""));
        QCOMPARE(positionMs(), length * 3 / 4);
        QVERIFY(qAbs(sld->target() - sld->WID * 3 / 4.0) <= 1);
        QVERIFY(call(QStringLiteral("Play")));
        QTRY_VERIFY(nativePlaying());
        QVERIFY(qAbs(player().position() - length * 3 / 4) < 400);
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));

        // A tap on the bar is heard by the desktop too; after a pause from the desktop it plays
        // again, and the screen says so.
        QVERIFY(call(QStringLiteral("Pause")));
        QTRY_COMPARE(playButton()->state(), QStringLiteral("ply"));
        tapBar(0.25);
        QTRY_COMPARE(ear.seekedMs.size(), 4);
        QVERIFY(qAbs(ear.seekedMs.last() - length / 4) < 10);
        QTRY_VERIFY(nativePlaying());
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
        QCOMPARE(sld->opacity(), 1.0);
        QTRY_VERIFY(property(QStringLiteral("PlaybackStatus")).contains("\"Playing\""));
    }

    // Stop from the desktop: paused at the start, shown as paused, and Play starts afresh.
    void stopFromOutside() {
        begin(m_long.path(), QStringLiteral("pge"), 2, 1);
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(nativePlaying() && player().position() > 1000, 10000);
        QVERIFY(call(QStringLiteral("Stop")));
        QTRY_VERIFY(!nativePlaying());
        QTRY_VERIFY(property(QStringLiteral("PlaybackStatus")).contains("\"Stopped\""));
        QCOMPARE(positionMs(), 0);
        QCOMPARE(playButton()->state(), QStringLiteral("ply"));
        QCOMPARE(fix().part<Reading::SeekFill>("sld")->target(), 0.0);
        QVERIFY(call(QStringLiteral("Play")));
        QTRY_VERIFY(nativePlaying());
        QVERIFY(player().position() < 600);
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
    }

    void fastSpeedCarriesOnToTheNextPage() {
        begin(m_short.path(), QStringLiteral("con"), CHP, 1);
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(nativePlaying(), 10000);
        const qint64 length = player().duration();
        player().setSpeed(1.375);
        QTRY_COMPARE(player().player().pcm()->rate(), 1.375);
        // Faster, not shorter: the recording keeps its length and the position its meaning.
        QCOMPARE(player().duration(), length);
        QVERIFY(player().position() <= length);
        QTRY_VERIFY(property(QStringLiteral("Rate")).contains("1.375"));
        QTRY_VERIFY_WITH_TIMEOUT(AppHarness::current().selection().page == 2 && nativePlaying(),
                                 10000);
        QCOMPARE(player().player().pcm()->rate(), 1.375);
        player().setSpeed(1);
        QTRY_COMPARE(player().player().pcm()->rate(), 1.0);
    }

    void aFailingRecordingHandsOverToTheInProcessPlayer() {
        QTemporaryDir content;
        QVERIFY(!makeShortContent(content, CHP, 3, 4000).isEmpty());
        begin(content.path(), QStringLiteral("pge"), CHP, 1);
        Observer ear;
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(nativePlaying(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ear.serviceOnBus(), 10000);
        // A fetched body that is no audio is refused before any player sees it, so the native
        // player's own failure is planted where its pipeline reports one (a lost sound server,
        // a file that stops decoding part-way).
        emit player().player().pcm()->failed(QStringLiteral("planted pipeline failure"));
        QTRY_VERIFY_WITH_TIMEOUT(!player().isNative(), 10000);
        QVERIFY(!nativePlaying());
        // The service goes with the native player: nothing on the bus tells of the player that
        // sounds from now on.
        QTRY_VERIFY(!ear.serviceOnBus());

        reopenOn(2);
        QTRY_VERIFY_WITH_TIMEOUT(localPlaying(), 10000);
        QVERIFY(!player().isNative());
        QTest::qWait(700);
        QVERIFY(!ear.serviceOnBus());
        // Nothing outside can pause it and leave the screen telling otherwise.
        QVERIFY(!call(QStringLiteral("Pause")));
        QVERIFY(player().player().pcm()->isPlaying());
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
        QCOMPARE(fix().part("sld")->opacity(), 1.0);
        // The speed no longer changes anything.
        player().setSpeed(1.375);
        QTest::qWait(300);
        QCOMPARE(player().player().pcm()->rate(), 1.0);
    }

private:
    AudioFixture& fix() { return *m_fix; }
    Recitation& player() { return m_fix->player(); }
    bool nativePlaying() {
        const AudioPlayer& p = player().player();
        return p.isNative() && p.pcm() && p.pcm()->isPlaying();
    }
    bool localPlaying() {
        const AudioPlayer& p = player().player();
        return !p.isNative() && p.pcm() && p.pcm()->isPlaying();
    }
    void begin(const QString& root, const QString& mode, int chp, int page,
               const QString& lng = QStringLiteral("en"),
               const QString& shwLng = QStringLiteral("ar"),
               const QString& reciter = QStringLiteral("1")) {
        m_fix = std::make_unique<AudioFixture>(root);
        QVERIFY(m_fix->start());
        AppHarness::current().settings().language = lng;
        AppHarness::current().settings().textLanguage = shwLng;
        AppHarness::current().settings().reciter = reciter;
        AppHarness::current().settings().audioMode = mode;
        QVERIFY(m_fix->enter(chp, page));
    }
    // Closes the player, steps the selector on to `page` and opens the player again.
    void reopenOn(int page) {
        fix().tap("btnAud");
        QTRY_VERIFY(!fix().part("player")->isVisible());
        fix().tap("btnR");
        QTRY_COMPARE(int(AppHarness::current().selection().page), page);
        fix().tap("btnAud");
    }
    Reading::PlayButton* playButton() {
        return fix().part<Reading::PlayButton>(QStringLiteral("btnPly"));
    }

    // dbus-send, as a media key or the desktop's controls would call; the loop keeps running so
    // that this process can answer.
    QString dbusSend(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("dbus-send"),
                QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                            QStringLiteral("--dest=org.mpris.MediaPlayer2.mirvale"),
                            QStringLiteral("/org/mpris/MediaPlayer2")} +
                    args);
        QElapsedTimer clock;
        clock.start();
        while (p.state() != QProcess::NotRunning && clock.elapsed() < 10000)
            QTest::qWait(5);
        return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    }
    bool call(const QString& method, const QStringList& args = {}) {
        return !dbusSend(QStringList{PLAYER + '.' + method} + args).isNull();
    }
    bool setPosition(const QString& track, qint64 ms) {
        return call(QStringLiteral("SetPosition"), {QStringLiteral("objpath:") + track,
                                                    QStringLiteral("int64:%1").arg(ms * 1000)});
    }
    qint64 positionMs() {
        const QString reply = property(QStringLiteral("Position"));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("int64 (-?\\d+)")).match(reply);
        return m.hasMatch() ? m.captured(1).toLongLong() / 1000 : -1;
    }
    // The fill stands where the recording is, within half a second of it.
    bool fillFollows(Reading::SeekFill* sld, qint64 length) {
        const double at = sld->WID * double(player().position()) / double(length);
        if (qAbs(sld->target() - at) < sld->WID * 500.0 / double(length))
            return true;
        qWarning("fill %f, position %f", sld->target(), at);
        return false;
    }
    // A press on the seek bar at a fraction of its width; the bar acts on the press.
    void tapBar(double fraction) {
        auto* bar = fix().part<Reading::SeekBar>("bar");
        const QPointF at = bar->mapToScene(QPointF(bar->size().width() * fraction, 10));
        sendMouse(bar->scene(), QEvent::GraphicsSceneMousePress, at);
        sendMouse(bar->scene(), QEvent::GraphicsSceneMouseRelease, at);
    }
    QString property(const QString& name) {
        return dbusSend({QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                         QStringLiteral("string:") + PLAYER, QStringLiteral("string:") + name});
    }

    QTemporaryDir m_short;
    QTemporaryDir m_long;
    std::unique_ptr<AudioFixture> m_fix;
};

MIRVALE_NATIVE_PLAYER_TEST_MAIN(TstMpris)
#include "tst_mpris.moc"
