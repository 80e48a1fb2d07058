// Keeping a chapter in the real app, ended by SIGKILL mid-way: the next start goes on by itself
// and ends with every kept file identical to the server's, and no cut file counted as kept.
#include "ContentServerProcess.h"
#include "TestSupport.h"

#include "services/OfflineRecordings.h"
#include "services/Quran.h"
#include "services/Strings.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {
constexpr int CHAPTER = 2;
constexpr int PAGES = 48;

QString keptFolder(const TempStorage& storage) {
    return storage.path(OfflineRecordings::KEPT + QStringLiteral("/ar1/002"));
}

// The kept files of the chapter, and the cut ones waiting to go on.
QStringList filesIn(const QString& folder, const QString& suffix) {
    QStringList names;
    QDirIterator it(folder, {QStringLiteral("*") + suffix}, QDir::Files);
    while (it.hasNext())
        names << it.next();
    return names;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString serverFile(const ContentServerProcess& server, int page) {
    return server.root() + QStringLiteral("/Audio-quran/_qaari1/") +
           Strings::threeDigits(unsigned(CHAPTER)) + QStringLiteral("/Page") +
           Strings::threeDigits(unsigned(Quran::quranPage(CHAPTER, page))) + QStringLiteral(".mp3");
}

// The app as a user starts it, headless, on the test's storage.
void startApp(QProcess& app) {
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.setStandardOutputFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(MIRVALE_BIN_DIR "/mirvale"), {});
}
} // namespace

class TstOfflineKilled : public QObject {
    Q_OBJECT
private slots:
    void aKilledAppGoesOnAtItsNextStart() {
        TempStorage storage;
        ContentServerProcess server;
        QVERIFY(server.start());
        server.installUrls(storage);
        QVERIFY(server.setFault(QStringLiteral("/upd/"), QStringLiteral("status=404")));
        // Slow enough that the app is stopped with pages still to come and some cut.
        QVERIFY(server.setFault(QStringLiteral("/Audio-quran/_qaari1/002/"),
                                QStringLiteral("rate=300000")));
        // What a keep asked for earlier, as the app stores it.
        storage.write(OfflineRecordings::KEEP_LIST, QByteArrayLiteral("ar1:2"));

        const QString folder = keptFolder(storage);
        {
            QProcess app;
            startApp(app);
            QVERIFY(app.waitForStarted(10000));
            // Killed with pages kept and others part-way.
            QTRY_VERIFY_WITH_TIMEOUT(filesIn(folder, QStringLiteral(".mp3")).size() >= 3 &&
                                         !filesIn(folder, QStringLiteral(".part")).isEmpty(),
                                     60000);
            app.kill();
            QVERIFY(app.waitForFinished(10000));
        }
        const int keptBefore = int(filesIn(folder, QStringLiteral(".mp3")).size());
        QVERIFY2(keptBefore < PAGES, "the chapter was whole before the app was killed");

        QVERIFY(server.setFault(QStringLiteral("/Audio-quran/_qaari1/002/"),
                                QStringLiteral("delay=0")));
        QProcess app;
        startApp(app);
        QVERIFY(app.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(filesIn(folder, QStringLiteral(".mp3")).size() == PAGES &&
                                     filesIn(folder, QStringLiteral(".part")).isEmpty(),
                                 120000);
        app.terminate();
        QVERIFY(app.waitForFinished(20000));
        for (int page = 1; page <= PAGES; ++page) {
            const QString kept = folder + QLatin1Char('/') +
                                 Strings::threeDigits(unsigned(Quran::quranPage(CHAPTER, page))) +
                                 QStringLiteral(".mp3");
            const QByteArray bytes = bytesOf(kept);
            QVERIFY2(!bytes.isEmpty(), qPrintable(kept));
            QVERIFY2(bytes == bytesOf(serverFile(server, page)), qPrintable(kept));
        }
    }
};

QTEST_MAIN(TstOfflineKilled)
#include "tst_offline_killed.moc"
