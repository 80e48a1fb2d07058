// What an attacker or an unlucky user can leave in the storage folder or send from a server:
// files that are no regular files, oversized or shifted data files, links planted in place of
// storage files and folders, bodies without an end or a bound, and bodies that are no
// recording. The app falls back, refuses or fails as it should: no crash, bounded memory,
// nothing outside storage touched, and it still quits when told.
#include "ContentServerProcess.h"
#include "TestSupport.h"

#include "platform/FileLoader.h"
#include "platform/HttpGet.h"
#include "services/DataSet.h"
#include "services/RecordingCheck.h"
#include "services/RecordingDownloader.h"
#include "services/StorageFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Resident memory of a process, in megabytes.
qint64 residentMb(qint64 pid) {
    const QByteArray status = fileBytes(QStringLiteral("/proc/%1/status").arg(pid));
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}

QStringList shippedPieces(const QString& name, char separator) {
    const QString text = QString::fromUtf8(fileBytes(StorageFiles::shippedDataFile(name)));
    return text.split(QLatin1Char(separator));
}

// What can stand in a data file's place.
enum Planted { DeviceLink, Pipe, Oversized };

// `name`: the data file whose shipped lines fill an oversized one.
void plant(const QString& path, int planted, const QString& name = QString()) {
    QDir().mkpath(QFileInfo(path).path());
    if (planted == DeviceLink) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (planted == Pipe) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        // Valid lines, well over any data file's size: the shipped lines again and again.
        const QByteArray lines = fileBytes(StorageFiles::shippedDataFile(name));
        QVERIFY(!lines.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        while (f.size() < (40 << 20))
            f.write(lines);
    }
}
} // namespace

class TstHostileInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_server.start()); }
    void init() { QVERIFY(m_server.reset()); }

    // The real app on a storage folder whose updated data file is no usable file: it starts on
    // the shipped copy, says so in its log, stays small and quits on SIGTERM at once.
    void appStartsOnShippedCopy_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("planted");
        for (const char* file : {"chpPgeVer.txt", "words.xml", "pge/hme/txt.xml"}) {
            QTest::addRow("%s, a link to /dev/zero", file) << file << int(DeviceLink);
            QTest::addRow("%s, a named pipe", file) << file << int(Pipe);
            QTest::addRow("%s, 40 MB of lines", file) << file << int(Oversized);
        }
    }
    void appStartsOnShippedCopy() {
        QFETCH(QString, file);
        QFETCH(int, planted);
        QTemporaryDir home;
        const QString storage = home.filePath(QStringLiteral("mirvale/mirvale/"));
        plant(storage + StorageFiles::DTA + file, planted, file);

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(MIRVALE_BIN_DIR) + QStringLiteral("/mirvale"), QStringList());
        QVERIFY(app.waitForStarted());
        QByteArray log;
        const QByteArray told = "the updated " + file.toUtf8() + " is unusable";
        QTRY_VERIFY_WITH_TIMEOUT((log += app.readAllStandardError()).contains(told) ||
                                     app.state() != QProcess::Running,
                                 30000);
        QVERIFY2(app.state() == QProcess::Running, log.right(2000).constData());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(storage + StorageFiles::EXT), 30000);
        const qint64 rss = residentMb(app.processId());
        QVERIFY2(rss > 0 && rss < 800, qPrintable(QStringLiteral("%1 MB resident").arg(rss)));

        ::kill(pid_t(app.processId()), SIGTERM);
        QVERIFY2(app.waitForFinished(1000), "SIGTERM was not answered within a second");
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

    // An updated text with a chapter shifted by a doubled separator is refused for the
    // shipped copy; an updated text of the right shape is read.
    void shiftedTextRefused_data() {
        QTest::addColumn<QString>("from"); // replaced once in the shipped text...
        QTest::addColumn<QString>("to");   // ...by this
        QTest::addColumn<bool>("used");    // the updated copy is read
        QTest::addRow("a doubled chapter mark") << "@"
                                                << "@@" << false;
        QTest::addRow("a doubled page mark") << "#"
                                             << "##" << false;
        QTest::addRow("a page mark lost") << "#"
                                          << "" << false;
        QTest::addRow("a word changed") << "(5)"
                                        << "(5*)" << true;
    }
    void shiftedTextRefused() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, used);
        TempStorage storage;
        const QString name = QStringLiteral("qrnTxtEn.txt");
        QString text = QString::fromUtf8(fileBytes(StorageFiles::shippedDataFile(name)));
        // In the middle of the text: every chapter after it would be shown shifted.
        const qsizetype at = text.indexOf(from, text.size() / 2);
        QVERIFY(at > 0);
        text.replace(at, from.size(), to);
        storage.write(StorageFiles::DTA + name, text.toUtf8());

        FileLoader loader(QStringLiteral("texts"));
        DataSet::queue(loader, name, name, shippedPieces(QStringLiteral("chpPgeVer.txt"), '\n'));
        QSignalSpy done(&loader, &FileLoader::completed);
        loader.start();
        QTRY_COMPARE(done.count(), 1);
        const QStringList expected = used ? text.split(QLatin1Char('@')) : shippedPieces(name, '@');
        QCOMPARE(loader.pieces(name), expected);
    }

    // Storage texts that are no regular files read as missing, at once.
    void storageTextNotRegular_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("planted");
        for (const QString& file : {StorageFiles::STN, StorageFiles::EXT, StorageFiles::UPD_LOG}) {
            QTest::addRow("%s, a link to /dev/zero", qPrintable(file)) << file << int(DeviceLink);
            QTest::addRow("%s, a named pipe", qPrintable(file)) << file << int(Pipe);
        }
    }
    void storageTextNotRegular() {
        QFETCH(QString, file);
        QFETCH(int, planted);
        TempStorage storage;
        plant(storage.path(file), planted);
        QCOMPARE(StorageFiles::readText(file), QString());
        QCOMPARE(StorageFiles::readList(file), QStringList());
    }

    // A link planted in place of a storage file or folder is removed, not followed: the
    // write lands in storage and nothing outside changes.
    void writesStayInStorage_data() {
        QTest::addColumn<QString>("linked"); // the storage path that is a link
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("folder"); // the link leads to a folder
        QTest::addRow("settings") << StorageFiles::STN << StorageFiles::STN << false;
        QTest::addRow("position") << StorageFiles::EXT << StorageFiles::EXT << false;
        QTest::addRow("news date") << StorageFiles::NWS << StorageFiles::NWS << false;
        QTest::addRow("update log") << StorageFiles::UPD_LOG << StorageFiles::UPD_LOG << false;
        QTest::addRow("slot file") << "s1.mp3"
                                   << "s1.mp3" << false;
        QTest::addRow("update folder") << StorageFiles::UPD_UPD << StorageFiles::UPD_NUM << true;
        QTest::addRow("update archive")
            << StorageFiles::UPD_UPD << StorageFiles::UPD_UPD + "/dta.zip" << true;
        QTest::addRow("storage folder") << "MV4_0" << StorageFiles::EXT << true;
    }
    void writesStayInStorage() {
        QFETCH(QString, linked);
        QFETCH(QString, written);
        QFETCH(bool, folder);
        TempStorage storage;
        QTemporaryDir outside;
        const QString victim = outside.filePath(folder ? QString() : QStringLiteral("victim.txt"));
        if (!folder)
            writeFile(victim, "outside");
        QDir().mkpath(QFileInfo(storage.path(linked)).path());
        QVERIFY(QFile::link(folder ? outside.path() : victim, storage.path(linked)));

        QVERIFY(StorageFiles::writeText(written, QStringLiteral("36,3")));
        QCOMPARE(storage.read(written), QByteArray("36,3"));
        QVERIFY(!QFileInfo(storage.path(linked)).isSymLink());
        if (folder)
            QCOMPARE(QDir(outside.path())
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                    QDir::System),
                     QStringList());
        else
            QCOMPARE(fileBytes(victim), QByteArray("outside"));
    }

    // Bodies without an end, over any bound or too slow: each download fails as it goes,
    // keeping no body and little memory.
    void downloadsBounded_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("deadlineMs");
        QTest::addRow("endless chunked body") << "chunked=1&endless=1" << qint64(1 << 20) << 0;
        QTest::addRow("endless body without a length") << "endless=1" << qint64(1 << 20) << 0;
        QTest::addRow("huge chunked body")
            << "chunked=1&huge=1099511627776" << qint64(1 << 20) << 0;
        QTest::addRow("huge body, announced") << "huge=1099511627776" << qint64(64 << 20) << 0;
        QTest::addRow("endless slow body") << "endless=1&rate=200" << qint64(64 << 20) << 1500;
        QTest::addRow("slow body with a length")
            << "huge=100000&rate=200" << qint64(64 << 20) << 1500;
    }
    void downloadsBounded() {
        QFETCH(QString, fault);
        QFETCH(qint64, maxBytes);
        QFETCH(int, deadlineMs);
        QVERIFY(m_server.setFault(QStringLiteral("/upd/"), fault));
        const qint64 before = residentMb(QCoreApplication::applicationPid());
        HttpGet get;
        get.setMaxBytes(maxBytes);
        if (deadlineMs > 0)
            get.setDeadline(deadlineMs);
        QSignalSpy finished(&get, &HttpGet::finished);
        get.get(m_server.url(QStringLiteral("/upd/dta.zip")), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(get.body().isEmpty());
        QVERIFY(!get.errorText().isEmpty());
        const qint64 grown = residentMb(QCoreApplication::applicationPid()) - before;
        QVERIFY2(grown < 200, qPrintable(QStringLiteral("grew by %1 MB").arg(grown)));
    }

    // A recording that is no mp3 or over the bound is not kept, and the player is told.
    void recordingChecked_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("missing"); // asked for a recording the server does not hold
        QTest::addRow("an HTML page") << "body=html" << false << false;
        QTest::addRow("an HTML page as text/html") << "body=html&type=text/html" << false << false;
        QTest::addRow("200 KB of zeros") << "size=200000" << false << true;
        QTest::addRow("a few frames in 20 MB") << "size=20000000" << false << false;
        QTest::addRow("over the bound")
            << QStringLiteral("huge=%1").arg(RecordingDownloader::MAX_BYTES + 1) << false << false;
        QTest::addRow("the recording itself") << "type=text/html" << true << false;
    }
    void recordingChecked() {
        QFETCH(QString, fault);
        QFETCH(bool, kept);
        QFETCH(bool, missing);
        TempStorage storage;
        QVERIFY(m_server.setFault(QStringLiteral("/Audio-quran/"), fault));
        const QString recording = recordingPath();
        QVERIFY(!recording.isEmpty());
        const QString url =
            m_server.url(missing ? QStringLiteral("/Audio-quran/none.mp3") : recording);
        RecordingDownloader downloader;
        QSignalSpy failed(&downloader, &RecordingDownloader::failed);
        QSignalSpy saved(&downloader, &RecordingDownloader::saved);
        downloader.start(QStringLiteral("s1"), StorageFiles::s1(), url, 2, 1, true, true);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count() + saved.count(), 1, 60000);
        QCOMPARE(saved.count(), int(kept));
        QCOMPARE(QFileInfo::exists(StorageFiles::s1()), kept);
        if (kept)
            QVERIFY(RecordingCheck::isPlayable(StorageFiles::s1()));
    }

private:
    // A recording the content server holds, as a path under its root.
    QString recordingPath() {
        QDirIterator it(m_server.root() + QStringLiteral("/Audio-quran"), {"*.mp3"}, QDir::Files,
                        QDirIterator::Subdirectories);
        if (!it.hasNext())
            return QString();
        return it.next().mid(m_server.root().size());
    }

    ContentServerProcess m_server;
};

QTEST_MAIN(TstHostileInput)
#include "tst_hostile_input.moc"
