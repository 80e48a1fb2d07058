// Recordings kept in storage, fetched from the project's content server: whole and identical
// to the server's files, going on after a restart and after cut transfers, given up page by page,
// stopped by a full disk, removed again, and played with the server gone.
#include "AppHarness.h"
#include "AudioFixture.h"
#include "PlayingRun.h"

#include "platform/PcmPlayer.h"
#include "services/OfflineRecordings.h"
#include "services/Quran.h"
#include "services/Recitation.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"
#include "services/Strings.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {
const QString VOICE = QStringLiteral("ar1");

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString serverPath(int chp, int pge) {
    return QStringLiteral("/Audio-quran/_qaari1/") + Strings::threeDigits(unsigned(chp)) +
           QStringLiteral("/Page") + Strings::threeDigits(unsigned(Quran::quranPage(chp, pge))) +
           QStringLiteral(".mp3");
}

// Every file in the storage's kept folder, relative to it.
QStringList keptNames(const QString& storageRoot) {
    QStringList names;
    const QString root = storageRoot + QLatin1Char('/') + OfflineRecordings::KEPT;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next().mid(root.size() + 1);
    names.sort();
    return names;
}
} // namespace

class TstOffline : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Chapter 32: three short pages on Quran pages 415 to 417.
        QVERIFY(!makeShortContent(shortDir, 32, 3, 700).isEmpty());
    }
    void cleanup() {
        if (fix && fix->run.player())
            fix->player().destroy();
        fix.reset();
    }

    // Chapter 2's 48 pages, with the app ended mid-way and started again: it goes on by
    // itself and every kept file is the server's, byte for byte.
    void aChapterKeptAcrossARestart() {
        start();
        fix->server.setFault(QStringLiteral("/Audio-quran/_qaari1/002/"),
                             QStringLiteral("rate=400000"));
        offline().keep(VOICE, {2});
        QTRY_VERIFY_WITH_TIMEOUT(offline().keptPages(VOICE, 2) >= 4, 30000);
        QCOMPARE(offline().chapterHeld(VOICE, 2), OfflineRecordings::Held::Partly);
        QVERIFY(fix->run.restart());
        fix->server.setFault(QStringLiteral("/Audio-quran/_qaari1/002/"),
                             QStringLiteral("delay=0"));
        QTRY_VERIFY_WITH_TIMEOUT(offline().chapterHeld(VOICE, 2) == OfflineRecordings::Held::Whole,
                                 60000);
        QTRY_VERIFY(!offline().isFetching());
        const QString root = fix->run.storage().root();
        const QStringList names = keptNames(root);
        QCOMPARE(names.size(), 48);
        for (int page = 1; page <= 48; ++page) {
            const QString kept = offline().keptFile(VOICE, 2, page);
            QVERIFY2(!kept.isEmpty(), qPrintable(QString::number(page)));
            QVERIFY(bytesOf(kept) == bytesOf(fix->server.root() + serverPath(2, page)));
        }
        QCOMPARE(offline().progress().pagesKept, 48);
        QVERIFY(offline().progress().bytesKept > 48 * 1000);
    }

    // A transfer cut mid-file goes on from where it stopped where the server takes a byte
    // range; where it does not, every try is cut again and the page is given up, without
    // stopping the chapter's other pages.
    void aCutTransferGoesOn_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("kept");
        QTest::addRow("ranges served") << "drop=%1" << true;
        QTest::addRow("ranges ignored") << "drop=%1&norange=1" << false;
        QTest::addRow("missing page") << "status=404" << false;
    }
    void aCutTransferGoesOn() {
        QFETCH(QString, fault);
        QFETCH(bool, kept);
        start();
        offline().setAttempts(3);
        offline().setRetryWait(50);
        const QString cut = serverPath(32, 2);
        const qint64 size = QFileInfo(fix->server.root() + cut).size();
        QVERIFY(size > 4000);
        // 60% of the file a try: two tries make it whole with ranges, none without.
        fix->server.setFault(cut, fault.arg(size * 6 / 10));
        QSignalSpy failed(&offline(), &OfflineRecordings::pageFailed);
        offline().keep(VOICE, {32});
        QTRY_VERIFY_WITH_TIMEOUT(!offline().isFetching(), 20000);
        QCOMPARE(offline().keptPages(VOICE, 32), kept ? 3 : 2);
        QCOMPARE(offline().keptFile(VOICE, 32, 2).isEmpty(), !kept);
        QCOMPARE(offline().isFailed(VOICE, 32, 2), !kept);
        QCOMPARE(failed.size(), kept ? 0 : 1);
        QCOMPARE(offline().chapterHeld(VOICE, 32),
                 kept ? OfflineRecordings::Held::Whole : OfflineRecordings::Held::Partly);
        if (kept)
            QVERIFY(bytesOf(offline().keptFile(VOICE, 32, 2)) == bytesOf(fix->server.root() + cut));
        // Nothing half-done is left as a kept page.
        for (const QString& name : keptNames(fix->run.storage().root()))
            QVERIFY2(name.endsWith(QLatin1String(".mp3")) || !kept, qPrintable(name));
    }

    // A body that is no recording (an HTML page in its place) is never kept.
    void whatDoesNotDecodeIsNotKept() {
        start();
        offline().setAttempts(2);
        offline().setRetryWait(50);
        fix->server.setFault(serverPath(32, 1), QStringLiteral("body=html"));
        offline().keep(VOICE, {32});
        QTRY_VERIFY_WITH_TIMEOUT(!offline().isFetching(), 20000);
        QVERIFY(offline().keptFile(VOICE, 32, 1).isEmpty());
        QVERIFY(offline().isFailed(VOICE, 32, 1));
        QCOMPARE(offline().keptPages(VOICE, 32), 2);
    }

    // A disk that takes no more bytes stops the fetching with its signal and keeps what is
    // whole; with space again, resume finishes the chapter.
    void aFullDiskStopsAndKeepsWhatIsWhole() {
        start();
        fix->server.setFault(QStringLiteral("/Audio-quran/"), QStringLiteral("rate=200000"));
        QSignalSpy full(&offline(), &OfflineRecordings::diskFull);
        offline().setConnections(1);
        offline().keep(VOICE, {2});
        QTRY_VERIFY_WITH_TIMEOUT(offline().keptPages(VOICE, 2) >= 2, 30000);
        rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit small = {rlim_t(2000), saved.rlim_max};
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(full.size(), 1, 20000);
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(offline().isStoppedByDisk());
        QVERIFY(!offline().isFetching());
        const int whole = offline().keptPages(VOICE, 2);
        QVERIFY(whole >= 2 && whole < 48);
        for (int page = 1; page <= 48; ++page) {
            const QString kept = offline().keptFile(VOICE, 2, page);
            if (!kept.isEmpty())
                QVERIFY(bytesOf(kept) == bytesOf(fix->server.root() + serverPath(2, page)));
        }
        fix->server.setFault(QStringLiteral("/Audio-quran/"), QStringLiteral("delay=0"));
        offline().resume();
        QTRY_VERIFY_WITH_TIMEOUT(offline().keptPages(VOICE, 2) == 48, 60000);
    }

    // Removing a chapter frees its storage; a kept folder reached through a link is not used.
    void removedAndLinkedFilesAreNotUsed() {
        start();
        offline().keep(VOICE, {32});
        QTRY_VERIFY_WITH_TIMEOUT(offline().chapterHeld(VOICE, 32) == OfflineRecordings::Held::Whole,
                                 20000);
        const qint64 before = offline().progress().bytesKept;
        QVERIFY(before > 0);
        offline().removeChapter(VOICE, 32);
        QCOMPARE(offline().chapterHeld(VOICE, 32), OfflineRecordings::Held::None);
        QCOMPARE(offline().progress().bytesKept, qint64(0));
        QVERIFY(keptNames(fix->run.storage().root()).isEmpty());
        QVERIFY(offline().localFile(VOICE, 32, 1).isEmpty());

        // The voice's folder as a link to a copy of the pages outside storage.
        QTemporaryDir outside;
        const QString chapter = outside.path() + QStringLiteral("/032");
        QDir().mkpath(chapter);
        QFile::copy(fix->server.root() + serverPath(32, 1), chapter + QStringLiteral("/415.mp3"));
        const QString kept = fix->run.storage().path(OfflineRecordings::KEPT);
        QDir().mkpath(kept);
        QDir(kept).removeRecursively();
        QDir().mkpath(kept);
        QVERIFY(QFile::link(outside.path(), kept + QStringLiteral("/") + VOICE));
        QVERIFY(fix->run.restart());
        QTest::qWait(300);
        QVERIFY(offline().keptFile(VOICE, 32, 1).isEmpty());
        QCOMPARE(offline().chapterHeld(VOICE, 32), OfflineRecordings::Held::None);
    }

    // The reader's own folder stands in for the server: laid out as the server's, it is
    // taken, and its pages play from there; any other folder is refused.
    void theReadersOwnFolder_data() {
        QTest::addColumn<QString>("below");
        QTest::addColumn<bool>("taken");
        QTest::addRow("content root") << "" << true;
        QTest::addRow("voice folder") << "/Audio-quran/_qaari1" << true;
        QTest::addRow("chapter folder") << "/Audio-quran/_qaari1/032" << false;
        QTest::addRow("another voice") << "/Audio-quran/_qaari2" << false;
        QTest::addRow("no folder") << "/none" << false;
    }
    void theReadersOwnFolder() {
        QFETCH(QString, below);
        QFETCH(bool, taken);
        start();
        QString why;
        QCOMPARE(offline().setOwnFolder(VOICE, shortDir.path() + below, &why), taken);
        QCOMPARE(why.isEmpty(), taken);
        QCOMPARE(offline().localFile(VOICE, 32, 2).isEmpty(), !taken);
        // Kept apart from the data set, it survives a restart.
        QVERIFY(fix->run.restart());
        QTRY_COMPARE(offline().ownFolder(VOICE).isEmpty(), !taken);
        if (taken)
            QCOMPARE(offline().localFile(VOICE, 32, 2), shortDir.path() +
                                                            QStringLiteral("/Audio-quran/_qaari1") +
                                                            QStringLiteral("/032/Page416.mp3"));
    }

    // A kept chapter plays through with the server gone, spliced page to page in one stream.
    void aKeptChapterPlaysWithoutTheServer() {
        start();
        offline().keep(VOICE, {32});
        QTRY_VERIFY_WITH_TIMEOUT(offline().chapterHeld(VOICE, 32) == OfflineRecordings::Held::Whole,
                                 20000);
        fix->server.stop();
        AppHarness::current().settings().audioMode = QStringLiteral("con");
        QVERIFY(fix->enter(32, 1));
        Listening ear(fix->run.player());
        fix->tap("btnAud");
        QTRY_VERIFY_WITH_TIMEOUT(ear.seen.size() == 3, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!TestPlayer::playing(fix->run.player()), 5000);
        QCOMPARE(ear.seen, QStringList({"1:s1", "2:s2", "3:s1"}));
        QCOMPARE(ear.players.size(), 1);
        QCOMPARE(AppHarness::current().selection().page, 3u);
    }

private:
    void start() {
        fix = std::make_unique<AudioFixture>(shortDirFor());
        QVERIFY(fix->start());
        // No data update: it would bring the shipped server addresses with it at a restart.
        fix->server.setFault(QStringLiteral("/upd/"), QStringLiteral("status=404"));
        setForPlaying(*fix, QStringLiteral("pge"));
        offline().setRetryWait(50);
    }
    // Chapter 32's short pages for the tests on it; the generated content for chapter 2.
    QString shortDirFor() const {
        const QString name = QString::fromLatin1(QTest::currentTestFunction());
        return name.contains(QLatin1String("Restart")) || name.contains(QLatin1String("FullDisk"))
                   ? QString()
                   : shortDir.path();
    }
    OfflineRecordings& offline() { return fix->run.services().offline(); }

    QTemporaryDir shortDir;
    std::unique_ptr<AudioFixture> fix;
};

MIRVALE_PLAYER_TEST_MAIN(TstOffline)
#include "tst_offline.moc"
