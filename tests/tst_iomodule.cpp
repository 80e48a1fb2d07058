// The I/O modules as an installed tree may hold them: one present and of this build, one left
// from another build, one missing. Each is loaded from its folder once; the two that cannot be
// used are logged once by name, and the app goes on without them: the player says its failure
// in the cover, as it does for a failed fetch, while the downloads still work.
#include "AppHarness.h"
#include "ContentServerProcess.h"
#include "LogCapture.h"
#include "TestMain.h"

#include "interface/home/HomeScreen.h"
#include "interface/reading/PlayerStatus.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "platform/IoModule.h"
#include "platform/ZipArchive.h"
#include "services/Selection.h"
#include "services/Settings.h"

#include <memory>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstIoModule : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void eachModuleIsJudgedOnce_data();
    void eachModuleIsJudgedOnce();
    void playerShowsItsFailureWithoutTheAudioModule();

private:
    int linesNaming(const QString& module) const;

    QTemporaryDir m_modules;
    // Made once the test runner has put its own handler in place.
    std::unique_ptr<LogCapture> m_log;
    ContentServerProcess m_server;
};

void TstIoModule::initTestCase() {
    // The in-process player, whatever session bus the machine has: with the address merely
    // unset, the bus of the user's runtime folder would be found.
    SessionBus::none();
    m_log = std::make_unique<LogCapture>();
    QVERIFY(m_modules.isValid());
    const QString shipped = IoModule::folder();
    QVERIFY2(QFile::exists(shipped + "/libmirvale_media.so"), qPrintable(shipped));
    QVERIFY(QFile::copy(shipped + "/libmirvale_net.so", m_modules.filePath("libmirvale_net.so")));
    QVERIFY(QFile::copy(QStringLiteral(MIRVALE_OTHER_BUILD_MEDIA),
                        m_modules.filePath("libmirvale_media.so")));
    IoModule::setFolderOverride(m_modules.path());
    QCOMPARE(IoModule::folder(), m_modules.path());
    QVERIFY(m_server.start());
}

// The loader's own lines about a module; the failures it causes later say why on lines of their
// own ("Can not play the mp3: ...").
int TstIoModule::linesNaming(const QString& module) const {
    return int(m_log->lines().filter(QStringLiteral("Error: the I/O module ") + module).size());
}

void TstIoModule::eachModuleIsJudgedOnce_data() {
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("module");
    // Empty: the module loads.
    QTest::addColumn<QString>("failure");
    QTest::addRow("net: this build") << int(IoModule::Net) << "libmirvale_net.so"
                                     << "";
    QTest::addRow("media: another build") << int(IoModule::Media) << "libmirvale_media.so"
                                          << "is refused: it is of another build";
    QTest::addRow("zip: missing") << int(IoModule::Zip) << "libmirvale_zip.so"
                                  << "is missing";
}

void TstIoModule::eachModuleIsJudgedOnce() {
    QFETCH(int, part);
    QFETCH(QString, module);
    QFETCH(QString, failure);
    const auto which = IoModule::Part(part);
    for (int ask = 0; ask < 3; ++ask) {
        const IoModule::Factories* factories = IoModule::factories(which);
        QCOMPARE(factories != nullptr, failure.isEmpty());
        if (failure.isEmpty())
            continue;
        QVERIFY2(IoModule::error(which).startsWith(module + " " + failure),
                 qPrintable(IoModule::error(which)));
    }
    QCOMPARE(linesNaming(module), failure.isEmpty() ? 0 : 1);
    if (!failure.isEmpty()) {
        const QString line = m_log->lines().filter(module).constFirst();
        QVERIFY2(line.startsWith("Error: the I/O module " + module + " " + failure),
                 qPrintable(line));
        QVERIFY2(line.contains(m_modules.filePath(module)), qPrintable(line));
    }
}

void TstIoModule::playerShowsItsFailureWithoutTheAudioModule() {
    // The archive part, asked for by an update as the home screen's check would, fails as a
    // damaged archive does, without a second line in the log.
    ZipArchive archive;
    QVERIFY(!archive.open(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')));
    QVERIFY(archive.errorString().contains("libmirvale_zip.so"));
    QCOMPARE(linesNaming("libmirvale_zip.so"), 1);

    AppHarness app;
    m_server.installUrls(app.storage());
    AppHarness::current().durations().home = 0;
    AppHarness::current().durations().reading = 0;
    AppHarness::current().settings().language = QStringLiteral("en");
    QVERIFY(app.start());
    QVERIFY(QTest::qWaitFor(
        [&app] {
            auto* home = qobject_cast<Home::HomeScreen*>(app.screen());
            return home && home->isLive();
        },
        10000));
    AppHarness::current().settings().textLanguage = QStringLiteral("ar");
    AppHarness::current().selection().chapter = 2;
    AppHarness::current().selection().page = 3;
    AppHarness::tap(app.screen()->child<Node>(QStringLiteral("btnOk")));
    QVERIFY(QTest::qWaitFor(
        [&app] {
            auto* s = qobject_cast<Reading::ReadingScreen*>(app.screen());
            return s && s->isLive();
        },
        10000));
    auto* screen = qobject_cast<Reading::ReadingScreen*>(app.screen());
    auto* cvr = screen->child<Reading::PlayerStatus>(QStringLiteral("cvr"));
    const auto tapPart = [screen](const char* name) {
        Node* node = screen->findChild<Node>(QLatin1String(name));
        QVERIFY2(node && node->isVisible(), name);
        AppHarness::tap(node);
    };
    QVERIFY(m_server.clearLog());
    // Opened twice: each opening fetches the page over the network module and fails to play it.
    for (int opening = 0; opening < 2; ++opening) {
        tapPart("btnAud");
        QTRY_COMPARE_WITH_TIMEOUT(cvr->text(), QStringLiteral("Connection Failed"), 15000);
        QVERIFY(!screen->findChild<Node>(QStringLiteral("btnPly"))->isVisible());
        tapPart("btnAud");
        QTRY_VERIFY(!screen->findChild<Node>(QStringLiteral("player"))->isVisible());
    }
    QVERIFY(m_server.log().filter(QStringLiteral("/Audio-quran/")).size() >= 2);
    QCOMPARE(linesNaming("libmirvale_media.so"), 1);
    // The rest of the screen still answers: the page selector steps on.
    tapPart("btnR");
    QTRY_COMPARE(AppHarness::current().selection().page, 4u);
}

QTEST_MAIN(TstIoModule)
#include "tst_iomodule.moc"
