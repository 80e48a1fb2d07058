#include "AudioFixture.h"

#include "app/shw/Bar.h"
#include "app/shw/BtnPly.h"
#include "app/shw/Sld.h"
#include "app/shw/TxtMc.h"

#include "ast/AudLcl.h"
#include "ast/AudNtv.h"
#include "ast/AudPlayer.h"
#include "ast/Sel.h"
#include "ast/Snd.h"
#include "ast/Stn.h"
#include "platform/PcmPlayer.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int CHP = 32;
const QString PLAYER = QStringLiteral("org.mpris.MediaPlayer2.Player");

bool nativePlaying() {
    return AudNtv::player() && AudNtv::player()->isPlaying();
}
} // namespace

// The native player on a private session bus, reached as the desktop's media controls reach it.
class TstMpris : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "no private bus");
        QVERIFY(!makeShortContent(m_short, CHP, 3, 900).isEmpty());
    }
    void cleanup() {
        AudPlayer::destroy();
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
        QVERIFY(Snd::ntvPly);
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(nativePlaying(), 10000);
        QVERIFY(!AudLcl::player());

        QString metadata;
        QTRY_VERIFY_WITH_TIMEOUT((metadata = property(QStringLiteral("Metadata")))
                                     .contains(fix().part<shw::TxtMc>("txtMc")->text()),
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
        const qint64 pausedAt = AudPlayer::position();
        QVERIFY(pausedAt > 0);
        // A remote pause leaves the seek bar taking taps.
        QVERIFY(fix().part<shw::Bar>("bar")->isOn());

        QVERIFY(call(QStringLiteral("PlayPause")));
        QTRY_VERIFY(nativePlaying());
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
        QCOMPARE(fix().part("sld")->opacity(), 1.0);
        QVERIFY(qAbs(AudPlayer::position() - pausedAt) < 500);

        QVERIFY(call(QStringLiteral("Pause")));
        QTRY_VERIFY(!nativePlaying());
        QCOMPARE(playButton()->state(), QStringLiteral("ply"));
        QVERIFY(call(QStringLiteral("Play")));
        QTRY_VERIFY(nativePlaying());
        QCOMPARE(playButton()->state(), QStringLiteral("pus"));
    }

    void fastSpeedCarriesOnToTheNextPage() {
        begin(m_short.path(), QStringLiteral("con"), CHP, 1);
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(nativePlaying(), 10000);
        const qint64 length = AudPlayer::duration();
        AudPlayer::setSpeed(1.375);
        QTRY_COMPARE(AudNtv::player()->rate(), 1.375);
        // Faster, not shorter: the recording keeps its length and the position its meaning.
        QCOMPARE(AudPlayer::duration(), length);
        QVERIFY(AudPlayer::position() <= length);
        QTRY_VERIFY(property(QStringLiteral("Rate")).contains("1.375"));
        QTRY_VERIFY_WITH_TIMEOUT(Sel::pgeNum == 2 && nativePlaying(), 10000);
        QCOMPARE(AudNtv::player()->rate(), 1.375);
        AudPlayer::setSpeed(1);
        QTRY_COMPARE(AudNtv::player()->rate(), 1.0);
    }

    void aFailingRecordingHandsOverToTheInProcessPlayer() {
        QTemporaryDir broken;
        QVERIFY(!makeShortContent(broken, CHP, 2, 900).isEmpty());
        // Bytes enough to be saved as a recording, but no mp3.
        QFile bad(broken.path() + QStringLiteral("/Audio-quran/_qaari1/032/Page415.mp3"));
        QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(QByteArray(5000, 'x'));
        bad.close();
        begin(broken.path(), QStringLiteral("pge"), CHP, 1);
        QVERIFY(Snd::ntvPly);
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(!Snd::ntvPly, 10000);
        QVERIFY(!nativePlaying());

        fix().tap("btnAud");
        QTRY_VERIFY(!fix().part("player")->isVisible());
        fix().tap("btnR");
        QTRY_COMPARE(int(Sel::pgeNum), 2);
        fix().tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(AudLcl::player() && AudLcl::player()->isPlaying(), 10000);
        QVERIFY(!AudNtv::player());
        // The speed no longer changes anything.
        AudPlayer::setSpeed(1.375);
        QTest::qWait(300);
        QCOMPARE(AudLcl::player()->rate(), 1.0);
    }

private:
    AudioFixture& fix() { return *m_fix; }
    void begin(const QString& root, const QString& mode, int chp, int page,
               const QString& lng = QStringLiteral("en"),
               const QString& shwLng = QStringLiteral("ar"),
               const QString& reciter = QStringLiteral("1")) {
        m_fix = std::make_unique<AudioFixture>(root);
        QVERIFY(m_fix->start());
        Stn::lng = lng;
        Stn::shwLng = shwLng;
        Stn::stnQry = reciter;
        Stn::stnAud = mode;
        QVERIFY(m_fix->enter(chp, page));
    }
    shw::BtnPly* playButton() { return fix().part<shw::BtnPly>(QStringLiteral("btnPly")); }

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
    bool call(const QString& method) { return !dbusSend({PLAYER + '.' + method}).isNull(); }
    QString property(const QString& name) {
        return dbusSend({QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                         QStringLiteral("string:") + PLAYER, QStringLiteral("string:") + name});
    }

    QTemporaryDir m_short;
    std::unique_ptr<AudioFixture> m_fix;
};

MIRVALE_NATIVE_PLAYER_TEST_MAIN(TstMpris)
#include "tst_mpris.moc"
