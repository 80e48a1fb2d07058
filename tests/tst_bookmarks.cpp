// The bookmarks service on a real temporary storage folder: restarts, a kill in the middle of a
// save, damaged files and a data update.
#include "services/Bookmarks.h"
#include "services/StorageFiles.h"
#include "TestSupport.h"

#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QStringList ranges(const Bookmarks& bookmarks) {
    QStringList out;
    for (const Bookmarks::Mark& m : bookmarks.marks())
        out << QStringLiteral("%1:%2-%3").arg(m.chapter).arg(m.firstVerse).arg(m.lastVerse);
    return out;
}
} // namespace

class TstBookmarks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keptAcrossARestartNewestFirst();
    void aSecondPressRemoves();
    void damagedFile_data();
    void damagedFile();
    void killedDuringASave();
    void keptAcrossADataUpdate();

private:
    TempStorage* m_storage = nullptr;
};

void TstBookmarks::init() {
    delete m_storage;
    m_storage = new TempStorage;
}

void TstBookmarks::keptAcrossARestartNewestFirst() {
    {
        Bookmarks first;
        first.load();
        QVERIFY(first.marks().isEmpty());
        QVERIFY(first.toggle(2, 6, 16));
        QVERIFY(first.toggle(36, 1, 12));
        QVERIFY(first.toggle(114, 1, 6));
    }
    Bookmarks again;
    again.load();
    QCOMPARE(ranges(again), QStringList({"114:1-6", "36:1-12", "2:6-16"}));
    QVERIFY(again.contains(36, 1));
    QVERIFY(!again.contains(36, 2));
}

void TstBookmarks::aSecondPressRemoves() {
    Bookmarks bookmarks;
    bookmarks.load();
    QSignalSpy changed(&bookmarks, &Bookmarks::changed);
    QVERIFY(bookmarks.toggle(18, 1, 4));
    QVERIFY(bookmarks.toggle(19, 1, 11));
    QVERIFY(!bookmarks.toggle(18, 1, 4));
    QCOMPARE(changed.count(), 3);
    Bookmarks again;
    again.load();
    QCOMPARE(ranges(again), QStringList({"19:1-11"}));
    // A range outside the chapter is never kept.
    QVERIFY(!again.toggle(1, 1, 8));
    QCOMPARE(ranges(again), QStringList({"19:1-11"}));
}

void TstBookmarks::damagedFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("kept");
    const QByteArray good = "2,6,16,1700000000\n36,1,12,1600000000\n";
    QTest::addRow("whole") << good << QStringList({"2:6-16", "36:1-12"});
    QTest::addRow("cut in the last line")
        << good + "18,1,4,17" + QByteArray("\xff\xfe") << QStringList({"2:6-16", "36:1-12"});
    QTest::addRow("garbage line in the middle")
        << QByteArray("2,6,16,1700000000\n\x01\x02zz,,\n36,1,12,1600000000\n")
        << QStringList({"2:6-16", "36:1-12"});
    QTest::addRow("verse beyond the chapter")
        << QByteArray("1,1,8,1700000000\n36,1,12,1600000000\n") << QStringList({"36:1-12"});
    QTest::addRow("chapter 115") << QByteArray("115,1,2,1\n2,6,16,1\n") << QStringList({"2:6-16"});
    QTest::addRow("range backwards") << QByteArray("2,16,6,1\n") << QStringList();
    QTest::addRow("too many fields")
        << QByteArray("2,6,16,1,9\n36,1,12,1\n") << QStringList({"36:1-12"});
    QTest::addRow("twice the same")
        << QByteArray("2,6,16,2\n2,6,16,1\n") << QStringList({"2:6-16"});
    QTest::addRow("empty") << QByteArray() << QStringList();
    QTest::addRow("binary") << QByteArray("\x00\x01\x02\x03", 4) << QStringList();
}

void TstBookmarks::damagedFile() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, kept);
    m_storage->write(Bookmarks::FILE, file);
    Bookmarks bookmarks;
    bookmarks.load();
    QCOMPARE(ranges(bookmarks), kept);
    // The next save writes what was kept, and only that.
    QVERIFY(bookmarks.toggle(112, 1, 4));
    Bookmarks again;
    again.load();
    QCOMPARE(ranges(again), QStringList({"112:1-4"}) + kept);
}

void TstBookmarks::killedDuringASave() {
    // A child process saves again and again, one more bookmark each time; it is killed while
    // it does. What is left reads as one of the states it saved, every line whole.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        Bookmarks saver;
        saver.load();
        for (;;) {
            for (int verse = 1; verse <= 200; ++verse)
                saver.toggle(2, verse, verse);
            for (int verse = 1; verse <= 200; ++verse)
                saver.toggle(2, verse, verse);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_storage->read(Bookmarks::FILE).count('\n') >= 50, 60000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    StorageFiles::clearLeftovers();
    const QList<QByteArray> lines = m_storage->read(Bookmarks::FILE).split('\n');
    Bookmarks bookmarks;
    bookmarks.load();
    // Every line read back: nothing damaged, nothing lost.
    QCOMPARE(bookmarks.marks().size(), int(lines.size()) - 1);
    // Newest first: a run of verses down from the newest, or up from the oldest being removed.
    const QVector<Bookmarks::Mark>& marks = bookmarks.marks();
    for (int i = 1; i < marks.size(); ++i)
        QCOMPARE(marks.at(i).firstVerse + 1, marks.at(i - 1).firstVerse);
    QVERIFY(QDir(m_storage->path("MV4_0")).entryList({"bkm.txt.*"}, QDir::Files).isEmpty());
}

void TstBookmarks::keptAcrossADataUpdate() {
    {
        Bookmarks bookmarks;
        bookmarks.load();
        bookmarks.toggle(2, 142, 146);
    }
    // An update arrives and is installed the way the updater does it: its folder replaces the
    // installed data folder.
    m_storage->write("MV4_0/dta/qrnPge.txt", "First verse of each Quran page\n1|1\n");
    m_storage->write("MV4_0/upd/dta/qrnPge.txt", "First verse of each Quran page\n1|1\n2|1\n");
    QVERIFY(StorageFiles::moveFolder(QStringLiteral("MV4_0/upd/dta"), StorageFiles::UPD_DTA));
    Bookmarks after;
    after.load();
    QCOMPARE(ranges(after), QStringList({"2:142-146"}));
}

QTEST_GUILESS_MAIN(TstBookmarks)
#include "tst_bookmarks.moc"
