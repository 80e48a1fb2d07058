// The file operations of the storage folder, on a real temporary folder.
#include "LogCapture.h"
#include "platform/Storage.h"
#include "services/StorageFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace {
// Everything the app writes to its debug log while alive.
QStringList entries(const QString& folder) {
    // Lists the names directly inside a folder, without descending. Hidden entries are included so
    // that a stray temporary file starting with a dot shows up, and sorting by name gives the
    // comparisons a fixed order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}
} // namespace

// The cases call the static StorageFiles functions and check the result on disk through
// TempStorage, not through the same functions alone. LogCapture is set up after the preparations,
// so it holds what the calls under test report.
class TstStorage : public QObject {
    Q_OBJECT
private slots:
    void rootFollowsXdgDataHome();
    void slotFiles();

    void listRoundTrip_data();
    void listRoundTrip();
    void writeReplacesWholeContent();
    void failedReads_data();
    void failedReads();
    void failedWritesKeepTheOldFile();

    void del();
    void delFilFreesTheNameAtOnce();
    void removeFolder();
    void moveFolder_data();
    void moveFolder();
    void movFolFailureKeepsTheTarget();
    void removalsNeverFollowLinks_data();
    void removalsNeverFollowLinks();
    void leftoversAreCleared();

    void dataLookup_data();
    void dataLookup();
};

void TstStorage::rootFollowsXdgDataHome() {
    TempStorage storage;
    QVERIFY(storage.root().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    // The path constants are relative to the root, and abs() makes a full path from them.
    QCOMPARE(StorageFiles::abs(StorageFiles::STN), storage.path("MV4_0/stn.txt"));
}

void TstStorage::slotFiles() {
    TempStorage storage;
    // Unlike the constants, s1() and s2() already return full paths; that is why del() is given
    // them directly further down.
    QCOMPARE(StorageFiles::s1(), storage.path("s1.mp3"));
    QCOMPARE(StorageFiles::s2(), storage.path("s2.mp3"));
}

void TstStorage::listRoundTrip_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("readBack");
    QTest::addRow("settings") << QStringList{"fa", "ar", "1", "m", "1"} << QByteArray("fa,ar,1,m,1")
                              << QStringList{"fa", "ar", "1", "m", "1"};
    // An empty file reads as one empty element, so a caller always finds element 0.
    QTest::addRow("empty list") << QStringList{} << QByteArray() << QStringList{""};
    // Unset strings are written as nothing between the commas, so three elements keep their
    // places: ",3," reads back as three elements, the outer two empty.
    QTest::addRow("unset elements")
        << QStringList{QString(), "3", QString()} << QByteArray(",3,") << QStringList{"", "3", ""};
    // The expected bytes are spelled out to pin the encoding to UTF-8, whatever the locale of the
    // machine.
    QTest::addRow("Persian text") << QStringList{"سوره", "یس"}
                                  << QByteArray("\xd8\xb3\xd9\x88\xd8\xb1\xd9\x87,"
                                                "\xdb\x8c\xd8\xb3")
                                  << QStringList{"سوره", "یس"};
}

void TstStorage::listRoundTrip() {
    QFETCH(QStringList, list);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, readBack);
    TempStorage storage;
    LogCapture log;
    // Folders on the way are created.
    StorageFiles::writeList("MV4_0/a/b/list.txt", list);
    QCOMPARE(storage.read("MV4_0/a/b/list.txt"), bytes);
    QCOMPARE(StorageFiles::readList("MV4_0/a/b/list.txt"), readBack);
    QCOMPARE(StorageFiles::readText("MV4_0/a/b/list.txt"), QString::fromUtf8(bytes));
    // Successful reads and writes stay silent; the failure cases below count log lines and rely on
    // that.
    QCOMPARE(log.lines(), QStringList());
}

void TstStorage::writeReplacesWholeContent() {
    TempStorage storage;
    QVERIFY(StorageFiles::writeText(StorageFiles::UPD_LOG, "12@345"));
    // The second text is shorter on purpose. Writing over the start of "12@345" without dropping
    // the rest would leave "0@0345".
    QVERIFY(StorageFiles::writeText(StorageFiles::UPD_LOG, "0@0"));
    QCOMPARE(storage.read("MV4_0/log.txt"), QByteArray("0@0"));
    QVERIFY(StorageFiles::exist(StorageFiles::UPD_LOG));
    QVERIFY(StorageFiles::exist("MV4_0"));
    QVERIFY(!StorageFiles::exist(StorageFiles::NWS));
    // Writes go through a temporary file that is renamed; none is left behind.
    QCOMPARE(entries(storage.path("MV4_0")), QStringList{"log.txt"});
}

void TstStorage::failedReads_data() {
    QTest::addColumn<QString>("path");
    QTest::addRow("missing file") << "MV4_0/none.txt";
    QTest::addRow("a folder") << "MV4_0";
}

void TstStorage::failedReads() {
    QFETCH(QString, path);
    TempStorage storage;
    // Creates MV4_0, so that the second row really asks for a folder and not for another missing
    // file.
    storage.write("MV4_0/other.txt", "x");
    LogCapture log;
    // A failed read gives an empty list, while an empty file gives one empty element, so callers
    // can tell the two apart by the size.
    QCOMPARE(StorageFiles::readList(path), QStringList());
    QCOMPARE(StorageFiles::readText(path), QString());
    // One line from each of the two reads. The prefix is 10 characters long, so a size above 10
    // means that something follows it.
    QCOMPARE(log.lines().size(), 2);
    for (const QString& line : log.lines())
        QVERIFY2(line.startsWith("Read ERR! ") && line.size() > 10, qPrintable(line));
}

void TstStorage::failedWritesKeepTheOldFile() {
    TempStorage storage;
    storage.write("MV4_0/stn.txt", "en,en,2,l,3");
    // A file where a folder has to be, and a folder where the file has to be.
    storage.write("MV4_0/upd", "not a folder");
    QDir().mkpath(storage.path("MV4_0/ext.txt"));
    LogCapture log;
    // Each of the three writes meets a different obstacle: MV4_0/upd is a file, so no folder can
    // be made for num.txt; ext.txt is itself a folder; and stn.txt would have to be a folder to
    // hold x. For writeList(), whose result is not looked at, the log count is the evidence.
    QVERIFY(!StorageFiles::writeText(StorageFiles::UPD_NUM, "7"));
    StorageFiles::writeList(StorageFiles::EXT, {"36", "3"});
    QVERIFY(!StorageFiles::writeBytes("MV4_0/stn.txt/x", "y"));
    QCOMPARE(log.lines().size(), 3);
    for (const QString& line : log.lines())
        QVERIFY2(line.startsWith("Save ERR! ") && line.size() > 10, qPrintable(line));
    QCOMPARE(storage.read("MV4_0/upd"), QByteArray("not a folder"));
    QCOMPARE(storage.read("MV4_0/stn.txt"), QByteArray("en,en,2,l,3"));
    // Besides the old contents, the exact listing matters: a failed write must not leave its
    // temporary file next to the target.
    QCOMPARE(entries(storage.path("MV4_0")), (QStringList{"ext.txt", "stn.txt", "upd"}));
}

void TstStorage::del() {
    TempStorage storage;
    storage.write("s1.mp3", "ID3");
    LogCapture log;
    // del() takes a full path, whereas removeInBackground() and removeFolder() are called with
    // paths relative to the root.
    StorageFiles::del(StorageFiles::s1());
    QVERIFY(!QFile::exists(StorageFiles::s1()));
    StorageFiles::del(StorageFiles::s2()); // missing: nothing to do, nothing to say
    QCOMPARE(log.lines(), QStringList());
}

// A file written right after the delete was started is never hit by it.
void TstStorage::delFilFreesTheNameAtOnce() {
    TempStorage storage;
    LogCapture log;
    // The name has to be free when removeInBackground() returns, although the deletion may still
    // be running. If the background work went by the old name, it could delete the file written in
    // the next line. The many rounds give such a clash a chance to show.
    for (int i = 0; i < 50; ++i) {
        storage.write("MV4_0/upd/dta.zip", "old");
        StorageFiles::removeInBackground("MV4_0/upd/dta.zip");
        QVERIFY(!StorageFiles::exist("MV4_0/upd/dta.zip"));
        QVERIFY(StorageFiles::writeBytes("MV4_0/upd/dta.zip", QByteArray::number(i)));
    }
    // Without the wait, a late deletion could strike after the check. Afterwards the last round's
    // content, 49, has to be there, and the listing shows that no renamed copy is left.
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(storage.read("MV4_0/upd/dta.zip"), QByteArray("49"));
    QCOMPARE(entries(storage.path("MV4_0/upd")), QStringList{"dta.zip"});
    StorageFiles::removeInBackground("MV4_0/upd/none.zip");
    QCOMPARE(log.lines(), QStringList());
}

void TstStorage::removeFolder() {
    TempStorage storage;
    storage.write("MV4_0/upd/dta/pge/hme/txt.xml", "<text/>");
    storage.write("MV4_0/upd/num.txt", "5");
    LogCapture log;
    QVERIFY(StorageFiles::removeFolder(StorageFiles::UPD_UPD));
    QVERIFY(!StorageFiles::exist(StorageFiles::UPD_UPD));
    QVERIFY(StorageFiles::exist("MV4_0"));
    // The folder is gone by now, so removing it again returns false but logs nothing: a missing
    // folder is an answer, not an error. UPD_DTA was never created and gives the same.
    QVERIFY(!StorageFiles::removeFolder(StorageFiles::UPD_UPD));
    QVERIFY(!StorageFiles::removeFolder(StorageFiles::UPD_DTA));
    QCOMPARE(log.lines(), QStringList());
}

void TstStorage::moveFolder_data() {
    QTest::addColumn<QStringList>("source");      // files below "MV4_0/upd/dta"
    QTest::addColumn<QStringList>("target");      // files below "MV4_0/dta" before the move
    QTest::addColumn<QStringList>("targetAfter"); // files below "MV4_0/dta" after it
    QTest::addRow("new target") << QStringList{"words.xml", "pge/shw/txt.xml"} << QStringList{}
                                << QStringList{"pge/shw/txt.xml", "words.xml"};
    // The target is replaced as a whole and not merged: urls.xml and pge/hme/txt.xml exist only in
    // the old set and have to disappear.
    QTest::addRow("replacing a target")
        << QStringList{"words.xml"} << QStringList{"urls.xml", "pge/hme/txt.xml"}
        << QStringList{"words.xml"};
}

void TstStorage::moveFolder() {
    QFETCH(QStringList, source);
    QFETCH(QStringList, target);
    QFETCH(QStringList, targetAfter);
    TempStorage storage;
    // The contents carry "new" or "old" with the file name, so a file left from the old set is
    // recognised even where both sets use the same name.
    for (const QString& f : source)
        storage.write("MV4_0/upd/dta/" + f, "new " + f.toUtf8());
    for (const QString& f : target)
        storage.write("MV4_0/dta/" + f, "old " + f.toUtf8());
    LogCapture log;
    // UPD_DTA is the installed set, MV4_0/dta, and not the unpacked one below MV4_0/upd, as the
    // checks after the move show.
    QVERIFY(StorageFiles::moveFolder("MV4_0/upd/dta", StorageFiles::UPD_DTA));
    QVERIFY(!StorageFiles::exist("MV4_0/upd/dta"));
    QStringList found;
    QDirIterator it(storage.path("MV4_0/dta"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(storage.path("MV4_0/dta")).relativeFilePath(it.next());
    // The iterator promises no order, so the list is sorted before it is compared with the sorted
    // expectation.
    found.sort();
    QCOMPARE(found, targetAfter);
    for (const QString& f : targetAfter)
        QCOMPARE(storage.read("MV4_0/dta/" + f), "new " + f.toUtf8());
    // Just these two names may remain; an old set moved aside during the replacement would show up
    // here. The upd folder stays, as only dta was taken out of it.
    QCOMPARE(entries(storage.path("MV4_0")), (QStringList{"dta", "upd"}));

    // A file replaces a file the same way; a missing source moves nothing.
    storage.write("MV4_0/upd/num.txt", "8");
    storage.write("MV4_0/num.txt", "7");
    QVERIFY(StorageFiles::moveFolder(StorageFiles::UPD_NUM, "MV4_0/num.txt"));
    QCOMPARE(storage.read("MV4_0/num.txt"), QByteArray("8"));
    // The source went away with the first move. The second call returns false before the target is
    // touched, so it still holds 8.
    QVERIFY(!StorageFiles::moveFolder(StorageFiles::UPD_NUM, "MV4_0/num.txt"));
    QCOMPARE(storage.read("MV4_0/num.txt"), QByteArray("8"));
    QCOMPARE(log.lines(), QStringList());
}

void TstStorage::movFolFailureKeepsTheTarget() {
    TempStorage storage;
    storage.write("MV4_0/upd/dta/words.xml", "new");
    storage.write("MV4_0/upd/dta/sub/words.xml", "old");
    // A folder cannot move into itself; the target it would have replaced stays as it was.
    QVERIFY(!StorageFiles::moveFolder("MV4_0/upd/dta", "MV4_0/upd/dta/sub"));
    QCOMPARE(storage.read("MV4_0/upd/dta/sub/words.xml"), QByteArray("old"));
    QCOMPARE(storage.read("MV4_0/upd/dta/words.xml"), QByteArray("new"));
    QCOMPARE(entries(storage.path("MV4_0/upd/dta")), (QStringList{"sub", "words.xml"}));
}

void TstStorage::removalsNeverFollowLinks_data() {
    QTest::addColumn<QString>("link");   // planted in storage, pointing at a folder outside
    QTest::addColumn<QString>("remove"); // what is removed
    QTest::addColumn<bool>("linkGone");  // whether the link itself goes
    // When the path to remove is itself the link, the link goes and the folder it points at keeps
    // its files.
    QTest::addRow("installed set") << "MV4_0/dta"
                                   << "MV4_0/dta" << true;
    QTest::addRow("unpacked set") << "MV4_0/upd/dta"
                                  << "MV4_0/upd/dta" << true;
    // Here the link is a parent of the path: MV4_0/upd/dta leads to the dta folder outside.
    // Nothing may be removed through it, and the link stays too.
    QTest::addRow("a folder on the way") << "MV4_0/upd"
                                         << "MV4_0/upd/dta" << false;
    QTest::addRow("a file through a folder on the way") << "MV4_0/upd"
                                                        << "MV4_0/upd/dta.zip" << false;
}

void TstStorage::removalsNeverFollowLinks() {
    QFETCH(QString, link);
    QFETCH(QString, remove);
    QFETCH(bool, linkGone);
    TempStorage storage;
    QTemporaryDir outside;
    // The outside folder offers a match for every row: dta and dta.zip are what the paths through
    // MV4_0/upd would reach, and the others lie where a recursive removal would go.
    for (const QString& f :
         QStringList{"dta/words.xml", "dta/pge/hme/txt.xml", "dta.zip", "words.xml"}) {
        QDir().mkpath(QFileInfo(outside.filePath(f)).path());
        QFile out(outside.filePath(f));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("mine");
    }
    // The link's parent must exist before the link can be made, while the link's own name has to
    // be free.
    QDir().mkpath(QFileInfo(storage.path(link)).path());
    QVERIFY(QFile::link(outside.path(), storage.path(link)));
    const QString target = storage.path(remove);
    // All three ways of removing are tried in turn on the same path. The wait is needed because
    // the last one works on a pool thread.
    StorageFiles::removeFolder(remove);
    StorageFiles::del(target);
    StorageFiles::removeInBackground(remove);
    QThreadPool::globalInstance()->waitForDone();
    QDirIterator it(outside.path(), QDir::Files, QDirIterator::Subdirectories);
    QStringList left;
    while (it.hasNext())
        left << it.next().mid(outside.path().size() + 1);
    left.sort();
    QCOMPARE(left, (QStringList{"dta.zip", "dta/pge/hme/txt.xml", "dta/words.xml", "words.xml"}));
    // isSymLink() looks at the link itself, not at its target, so this tells whether the link is
    // still in place.
    QCOMPARE(QFileInfo(storage.path(link)).isSymLink(), !linkGone);
}

void TstStorage::leftoversAreCleared() {
    TempStorage storage;
    QTemporaryDir outside;
    // Three kinds of names count as leftovers: a known file name with six letters or digits added,
    // one with ".del" and hex digits, and the dta folder with ".old" and hex digits. A matching
    // folder goes with everything in it.
    const QStringList leftovers = {"MV4_0/stn.txt.Ab12Cd",
                                   "MV4_0/ext.txt.x9Y8z7",
                                   "MV4_0/log.txt.000000",
                                   "MV4_0/nws.txt.del5f",
                                   "MV4_0/dta.old1a2b3c/words.xml",
                                   "MV4_0/dta.old77/pge/x.xml",
                                   "MV4_0/upd/dta.zip.delc0ffee",
                                   "MV4_0/upd/num.txt.QWErty",
                                   "s1.mp3.abcdef",
                                   "s2.mp3.del9"};
    // Near misses that have to stay: "bak" has three characters and "Ab12Cd7" seven, notes is not
    // a name the storage uses, and the last one lies inside a data set, which is not searched.
    const QStringList kept = {"MV4_0/ext.txt",          "MV4_0/dta/words.xml",
                              "MV4_0/stn.txt.bak",      "MV4_0/stn.txt.Ab12Cd7",
                              "MV4_0/upd/notes.Ab12Cd", "MV4_0/upd/dta/words.xml.Ab12Cd"};
    for (const QString& f : leftovers + kept)
        storage.write(f, "x");
    // A leftover that is a link goes itself; what it points at stays.
    QFile(outside.filePath("mine.txt")).open(QIODevice::WriteOnly);
    QVERIFY(QFile::link(outside.path(), storage.path("MV4_0/dta.oldff")));
    LogCapture log;
    StorageFiles::clearLeftovers();
    QStringList found;
    // Hidden and system entries are included so that nothing escapes the comparison. The planted
    // link points at a folder and is not listed among files, so its removal is covered by the log
    // count below.
    QDirIterator it(storage.root(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(storage.root().size() + 1);
    found.sort();
    QStringList expected = kept;
    expected.sort();
    QCOMPARE(found, expected);
    QVERIFY(QFile::exists(outside.filePath("mine.txt")));
    // Ten entries from the list and the link make 11, one line each; a folder counts once, however
    // many files it holds.
    QCOMPARE(log.lines().filter("leftover").size(), 11);
}

void TstStorage::dataLookup_data() {
    QTest::addColumn<QStringList>("updated"); // files present in "MV4_0/dta"
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fromStorage");
    QTest::addRow("no update") << QStringList{} << "urls.xml" << false;
    QTest::addRow("updated copy") << QStringList{"urls.xml"} << "urls.xml" << true;
    // The choice is made per file: an update that brought just words.xml must not hide the
    // urls.xml delivered with the program.
    QTest::addRow("another file updated") << QStringList{"words.xml"} << "urls.xml" << false;
    QTest::addRow("screen texts") << QStringList{"pge/shw/txt.xml"} << "pge/shw/txt.xml" << true;
    QTest::addRow("the other screen's texts")
        << QStringList{"pge/shw/txt.xml"} << "pge/hme/txt.xml" << false;
}

void TstStorage::dataLookup() {
    QFETCH(QStringList, updated);
    QFETCH(QString, name);
    QFETCH(bool, fromStorage);
    TempStorage storage;
    for (const QString& f : updated)
        storage.write("MV4_0/dta/" + f, "<x/>");
    // A name found in MV4_0/dta resolves there, any other to the dta folder in the app folder.
    const QString expected =
        fromStorage ? storage.path("MV4_0/dta/" + name) : Storage::appFolder() + "/dta/" + name;
    QCOMPARE(StorageFiles::dta(name), expected);
    // In the rows without an updated copy this needs the app folder to contain the named file, so
    // the test depends on the program's own data being in place.
    QVERIFY(QFile::exists(StorageFiles::dta(name)));
}

QTEST_GUILESS_MAIN(TstStorage)
#include "tst_storage.moc"
