// Saves on a disk that takes no more bytes: the old files stay whole, the failure is logged, and
// the next save after space returns writes the values of the run. The disk is full for real: a
// small tmpfs filled to the last byte where the test may mount one (in a user namespace of its
// own), and always a file size limit, which fails the same writes with another error.
#include "AppHarness.h"
#include "LogCapture.h"

#include "interface/home/HomeScreen.h"
#include "interface/shell/ScreenKeys.h"
#include "services/Selection.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
bool g_namespace = false; // this process may mount file systems

// Becomes root of a user and mount namespace of its own, so that it may mount a tmpfs; only a
// single-threaded process may, so main() calls this first.
bool enterNamespace() {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    auto put = [](const char* file, const QByteArray& text) {
        QFile f(QString::fromLatin1(file));
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    return put("/proc/self/setgroups", "deny") &&
           put("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") &&
           put("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1") &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A disk that takes no more bytes while it lives, in one of two ways.
class FullDisk {
public:
    // `limit` >= 0: a file size limit of that many bytes; -1: the storage folder on a tmpfs
    // filled to the last byte.
    FullDisk(const QString& storageRoot, qint64 limit)
        : m_limit(limit)
        , m_filler(storageRoot + QStringLiteral("/filler")) {
        if (limit >= 0) {
            getrlimit(RLIMIT_FSIZE, &m_saved);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit small = {rlim_t(limit), m_saved.rlim_max};
            m_on = setrlimit(RLIMIT_FSIZE, &small) == 0;
            return;
        }
        const int fd = ::open(QFile::encodeName(m_filler).constData(), O_WRONLY | O_CREAT, 0600);
        const QByteArray block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.constData(), block.size()) > 0) {
        }
        // The last partial block.
        while (fd >= 0 && ::write(fd, block.constData(), 1) > 0) {
        }
        m_on = fd >= 0 && errno == ENOSPC;
        if (fd >= 0)
            ::close(fd);
    }
    ~FullDisk() { release(); }
    bool isOn() const { return m_on; }
    // Space returns.
    void release() {
        if (!m_on)
            return;
        m_on = false;
        if (m_limit >= 0)
            setrlimit(RLIMIT_FSIZE, &m_saved);
        else
            QFile::remove(m_filler);
    }

private:
    qint64 m_limit;
    QString m_filler;
    rlimit m_saved = {};
    bool m_on = false;
};

// The storage folder on a small tmpfs for its lifetime.
class SmallVolume {
public:
    explicit SmallVolume(const QString& folder)
        : m_folder(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        m_on = mount("mirvale-test", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                     "size=256k,mode=0700") == 0;
    }
    ~SmallVolume() {
        if (m_on)
            umount2(m_folder.constData(), MNT_DETACH);
    }
    bool isOn() const { return m_on; }

private:
    QByteArray m_folder;
    bool m_on = false;
};

// The storage folder of `run` on a small tmpfs when `limit` asks for a full file system.
std::unique_ptr<SmallVolume> volumeFor(AppHarness& run, qint64 limit) {
    return limit < 0 ? std::make_unique<SmallVolume>(run.storage().root()) : nullptr;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}
} // namespace

class TstFullDisk : public QObject {
    Q_OBJECT
private slots:
    void failedSavesKeepTheOldFiles_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addRow("file size limit: no byte written") << qint64(0);
        QTest::addRow("file size limit: writes cut short") << qint64(2);
        QTest::addRow("full tmpfs") << qint64(-1);
    }

    // The shell's save of settings and position, and every other small storage file.
    void failedSavesKeepTheOldFiles() {
        QFETCH(qint64, limit);
        if (limit < 0 && !g_namespace)
            QSKIP("this machine lets no test mount a file system");
        AppHarness run;
        const auto volume = volumeFor(run, limit);
        QVERIFY(!volume || volume->isOn());
        run.storage().write(StorageFiles::STN, "fa,fa,3,s,2");
        run.storage().write(StorageFiles::EXT, "36,3");
        run.storage().write(StorageFiles::UPD_LOG, "4@4");
        run.storage().write(StorageFiles::NWS, "1-1-2030");
        run.storage().write(StorageFiles::UPD_NUM, "4");
        const QMap<QString, QByteArray> old = {{StorageFiles::STN, "fa,fa,3,s,2"},
                                               {StorageFiles::EXT, "36,3"},
                                               {StorageFiles::UPD_LOG, "4@4"},
                                               {StorageFiles::NWS, "1-1-2030"},
                                               {StorageFiles::UPD_NUM, "4"}};
        QVERIFY(run.start());
        QVERIFY(run.waitForScreen(ScreenKeys::HOME));
        QCOMPARE(AppHarness::current().selection().chapter, 36u);

        AppHarness::current().settings().language = QStringLiteral("en");
        AppHarness::current().settings().textSize = QStringLiteral("l");
        AppHarness::current().selection().chapter = 2;
        AppHarness::current().selection().page = 5;
        {
            LogCapture log;
            FullDisk disk(run.storage().root(), limit);
            QVERIFY(disk.isOn());
            emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
            QVERIFY(!StorageFiles::writeText(StorageFiles::UPD_LOG, QStringLiteral("4@5")));
            QVERIFY(!StorageFiles::writeText(StorageFiles::NWS, QStringLiteral("2-2-2031")));
            QVERIFY(!StorageFiles::writeBytes(StorageFiles::UPD_NUM, "105"));
            disk.release();
            QCOMPARE(log.saveErrors().size(), 5);
            for (auto it = old.begin(); it != old.end(); ++it)
                QCOMPARE(run.storage().read(it.key()), it.value());
            // No half-written copy is left beside them.
            QCOMPARE(entries(run.storage().path("MV4_0")),
                     (QStringList{"ext.txt", "log.txt", "nws.txt", "stn.txt", "upd"}));
            QCOMPARE(entries(run.storage().path("MV4_0/upd")), QStringList{"num.txt"});
        }
        // The values stayed in memory; the next save writes them.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        QCOMPARE(run.storage().read(StorageFiles::STN), QByteArray("en,fa,3,l,2"));
        QCOMPARE(run.storage().read(StorageFiles::EXT), QByteArray("2,5"));
        QVERIFY(run.restart());
        QCOMPARE(AppHarness::current().settings().stored(),
                 (QStringList{"en", "fa", "3", "l", "2"}));
        QCOMPARE(AppHarness::current().selection().chapter, 2u);
        QCOMPARE(AppHarness::current().selection().page, 5u);
    }

    // A first start on a full disk makes no settings or position file that reads as other
    // values; the start after space returns makes them.
    void firstStartOnAFullDisk_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addRow("file size limit") << qint64(0);
        QTest::addRow("full tmpfs") << qint64(-1);
    }
    void firstStartOnAFullDisk() {
        QFETCH(qint64, limit);
        if (limit < 0 && !g_namespace)
            QSKIP("this machine lets no test mount a file system");
        AppHarness run;
        const auto volume = volumeFor(run, limit);
        QVERIFY(!volume || volume->isOn());
        QDir().mkpath(run.storage().path("MV4_0"));
        {
            LogCapture log;
            FullDisk disk(run.storage().root(), limit);
            QVERIFY(disk.isOn());
            QVERIFY(run.start());
            QVERIFY(run.waitForScreen(ScreenKeys::HOME));
            disk.release();
            QCOMPARE(log.saveErrors().size(), 2);
            // The empty position file takes no space.
            QCOMPARE(entries(run.storage().path("MV4_0")).join(" "), QStringLiteral("ext.txt"));
        }
        QCOMPARE(AppHarness::current().settings().stored(),
                 (QStringList{"fa", "ar", "1", "m", "1"}));
        QVERIFY(run.restart());
        QCOMPARE(run.storage().read(StorageFiles::STN), QByteArray("fa,ar,1,m,1"));
        QCOMPARE(run.storage().read(StorageFiles::UPD_LOG), QByteArray("0@0"));
        QVERIFY(QFile::exists(run.storage().path(StorageFiles::EXT)));
    }
};

int main(int argc, char** argv) {
    g_namespace = enterNamespace();
    QApplication app(argc, argv);
    TstFullDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fulldisk.moc"
