// The data update across real starts of the app: the online check against the content server,
// the install at the next start, and what broken, hostile or cut-off archives leave behind.
#include "AppHarness.h"
#include "ContentServerProcess.h"
#include "interface/home/HomeScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "services/ContentUrls.h"
#include "services/DataSet.h"
#include "services/Services.h"
#include "services/StorageFiles.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace {

// Serves two purposes: a folder below the test server's root when files are put there, and the
// text looked for in the server's log. It needs both slashes, because it is joined between
// dir.path() and a bare name such as num.txt.
const QString UPD_PATH = QStringLiteral("/upd/mirvale/ver40/");

// The tests fill this with positional braces, so the order of the fields matters: {name, content,
// false, true} is an ordinary file stored without compression. A new field belongs at the end,
// with a default.
struct ZipItem {
    // The path inside the archive, taken over unchanged, so tests can pass names such as
    // "../evil.txt". A trailing slash together with empty content makes a folder entry.
    QString name;
    // For a symbolic link entry this is the target of the link, not file data.
    QByteArray content;
    bool symlink = false;
    bool store = false; // no compression, so a flipped byte reaches the checksum
};

// Writes the archive to a temporary file, since zip_open works on a path, and returns its bytes;
// the folder goes away with `dir`. Entries are added in list order, which the case of a link
// followed by a file through it relies on. A libzip error ends the whole test program through
// qFatal.
QByteArray buildZip(const QList<ZipItem>& items) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.zip"));
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        qFatal("zip_open failed: %d", error);
    for (const ZipItem& item : items) {
        zip_int64_t index = -1;
        // Both conditions are needed: an empty item without the slash, such as
        // dta/pge/hme/empty.txt, has to become a real file entry of zero bytes.
        if (item.content.isEmpty() && item.name.endsWith(QLatin1Char('/'))) {
            index = zip_dir_add(za, item.name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip copies the data when the archive is written, at zip_close.
            zip_source_t* src = zip_source_buffer(za, item.content.constData(),
                                                  zip_uint64_t(item.content.size()), 0);
            // On success the archive takes over the source, and freeing it here would then free it
            // twice. On failure it still belongs to the caller, hence the zip_source_free below
            // for a negative index.
            index = zip_file_add(za, item.name.toUtf8().constData(), src,
                                 ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (index < 0)
                zip_source_free(src);
        }
        if (index < 0)
            qFatal("cannot add %s: %s", qPrintable(item.name), zip_strerror(za));
        if (item.store)
            zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // A zip entry carries its Unix mode in the upper 16 bits of the external attributes.
        // S_IFLNK | 0777 is 0xA1FF, so the value becomes 0xA1FF0000; the cast to unsigned comes
        // before the shift because the result would not fit a signed 32-bit int.
        if (item.symlink)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    // The file is written here, not in the loop, so the buffers handed over above must still be
    // alive and unchanged. `items` is a const reference held by the caller, which ensures that.
    if (zip_close(za) != 0)
        qFatal("zip_close failed: %s", zip_strerror(za));
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Reads from the app's source data folder, not through StorageFiles, so the result does not depend
// on what a test has installed. A missing file stops the program, as no test could say anything
// useful without it.
QByteArray shipped(const QString& relative) {
    QFile f(QStringLiteral(MIRVALE_APP_DIR "/dta/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("shipped %s missing", qPrintable(relative));
    return f.readAll();
}

// The shipped set under "dta/", with a marker in words.xml that tells which set was read and
// the addresses pointed at the test's server.
QList<ZipItem> dataSet(const QString& marker, int port) {
    // Entry order follows the directory iteration and is not sorted, so tests compare file lists
    // or contents and not the position of an entry.
    QList<ZipItem> items;
    const QString root = QStringLiteral(MIRVALE_APP_DIR "/dta");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The extra 1 drops the slash after the root: <root>/pge/shw/txt.xml becomes
        // pge/shw/txt.xml, which then gets the "dta/" prefix for the archive.
        const QString rel = it.next().mid(root.size() + 1);
        QByteArray content = shipped(rel);
        // The marker goes in just before the closing tag, so words.xml stays well formed and its
        // other words can still be read. The shipped file has no updMarker, which is why an empty
        // text means the shipped set is in force.
        if (rel == QLatin1String("words.xml"))
            content.replace("</word>", "<updMarker>" + marker.toUtf8() + "</updMarker></word>");
        // The pattern accepts whatever port the shipped file names, and the port of this run takes
        // its place. Tests that send no request from the packed addresses pass port 1.
        if (rel == QLatin1String("urls.xml"))
            content =
                QString::fromUtf8(content)
                    .replace(QRegularExpression(QStringLiteral("http://127\\.0\\.0\\.1:\\d+")),
                             QStringLiteral("http://127.0.0.1:%1").arg(port))
                    .toUtf8();
        // Stored, not compressed: building the archive for every case stays quick.
        items.append({QStringLiteral("dta/") + rel, content, false, true});
    }
    return items;
}

// A content root of the test's own: num.txt and dta.zip of the update folder.
class UpdateServer {
public:
    UpdateServer()
        : server(dir.path()) {}
    bool start() { return server.start(); }
    // The text is written as it is, without a check, so a test can serve white space or a word in
    // place of a number.
    void setNum(const QByteArray& text) { put(QStringLiteral("num.txt"), text); }
    void setZip(const QByteArray& bytes) { put(QStringLiteral("dta.zip"), bytes); }

    // Must stay declared before `server`: members are constructed in this order, and the server is
    // given the path of this folder. Destruction runs the other way, so the folder outlives the
    // server.
    QTemporaryDir dir;
    ContentServerProcess server;

private:
    // Creates the folder on first use and replaces an earlier file completely, so a shorter text
    // leaves no tail of the longer one behind.
    void put(const QString& name, const QByteArray& bytes) {
        const QString path = dir.path() + UPD_PATH;
        QDir().mkpath(path);
        QFile f(path + name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
};

// Files of the update folder that the server was asked for, in order, without the query.
QStringList updateRequests(ContentServerProcess& server) {
    QStringList files;
    for (const QString& line : server.log()) {
        // Searched for anywhere in the line, so text before the path does no harm, and requests
        // for other content are skipped. A line holding /upd/mirvale/ver40/num.txt?x=1 gives
        // "num.txt".
        const int at = line.indexOf(UPD_PATH);
        if (at >= 0)
            files << line.mid(at + UPD_PATH.size()).section(QLatin1Char('?'), 0, 0);
    }
    return files;
}

// Lists paths relative to `folder`, sorted so that two listings can be compared directly. Hidden
// and system entries are included so that temporary files and broken links show up as well. The
// iterator is not told to follow links, so files behind a linked folder are not listed. A folder
// that does not exist gives an empty list.
QStringList filesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

} // namespace

// Needed for the QList<ZipItem> column of the test data, which travels through QVariant. It has to
// stand at global scope, after the anonymous namespace that defines the type.
Q_DECLARE_METATYPE(ZipItem)

class TstUpdate : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name after each test function and each data row, also when a
    // failed check has returned early.
    void cleanup();

    void checkComparesServerWithInstalledNumber_data();
    void checkComparesServerWithInstalledNumber();
    void checkTellsItsEndOnce_data();
    void checkTellsItsEndOnce();
    void generatedUpdateInstallsAtNextStart();
    void installedSetIsReadAtNextStart();
    void startLogDecidesInstall_data();
    void startLogDecidesInstall();
    void unusableArchiveInstallsNothing_data();
    void unusableArchiveInstallsNothing();
    void hostileArchiveWritesNothingOutside_data();
    void hostileArchiveWritesNothingOutside();
    void folderEntriesAreSkipped();
    void pendingInstallNeverFollowsLinks_data();
    void pendingInstallNeverFollowsLinks();
    void leftoversOfAKilledRunAreClearedAtStart();
    void serverFaultLeavesLogUnchanged_data();
    void serverFaultLeavesLogUnchanged();
    void homeVisitsCheckOncePerRun();

private:
    // One start of the app, as far as the shell; the previous start is discarded first and
    // `prepare` runs on the fresh services, before the start.
    bool startApp(const std::function<void(Services&)>& prepare = {});
    void stopApp();
    // The online check, as the home screen starts it, to its end.
    bool runCheck();

    // Owns the running app; empty while no app runs. Tests that use AppHarness leave it empty and
    // start the app through the harness.
    std::unique_ptr<Startup> m_main;
};

void TstUpdate::cleanup() {
    stopApp();
}

// The old instance is destroyed before the new one is built; assigning straight to m_main would
// construct the second Startup while the first still lives. Storage is left alone, so two calls in
// one test act as two runs on the same files.
bool TstUpdate::startApp(const std::function<void(Services&)>& prepare) {
    stopApp();
    m_main = std::make_unique<Startup>();
    // This is the place for limits that the install itself must obey, such as maxEntryBytes: the
    // pending install happens during start(), so setting them afterwards is too late.
    if (prepare)
        prepare(*m_main->services());
    // The spy has to exist before start(), because the signal may come from within that call.
    // wait() notices later signals only, hence the look at count() first.
    QSignalSpy started(m_main.get(), &Startup::started);
    m_main->start();
    return started.count() > 0 || started.wait(20000);
}

void TstUpdate::stopApp() {
    m_main.reset();
}

// True means that the check has ended, not that it succeeded; callers read the log file for the
// outcome. A check that ends at once, such as the second of a run, returns true without waiting.
bool TstUpdate::runCheck() {
    Updater& updater = m_main->services()->updater();
    updater.check();
    return QTest::qWaitFor([&updater] { return !updater.checking(); }, 20000);
}

// The log holds two numbers, installed@fetched. With 0@0 and a server at 3 the archive is fetched
// and the log becomes 0@3; the left number changes at the next start. With 5@5 and a server at 4
// nothing is fetched and the log stays.
void TstUpdate::checkComparesServerWithInstalledNumber_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QByteArray>("num");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QByteArray>("logAfter");

    const QStringList numOnly{QStringLiteral("num.txt")};
    const QStringList both{QStringLiteral("num.txt"), QStringLiteral("dta.zip")};
    QTest::addRow("nothing installed, server 0")
        << QByteArray("0@0") << QByteArray("0") << numOnly << QByteArray("0@0");
    QTest::addRow("nothing installed, server 3")
        << QByteArray("0@0") << QByteArray("3") << both << QByteArray("0@3");
    QTest::addRow("server equal to installed")
        << QByteArray("3@3") << QByteArray("3") << numOnly << QByteArray("3@3");
    QTest::addRow("server below installed")
        << QByteArray("5@5") << QByteArray("4") << numOnly << QByteArray("5@5");
    // The surrounding white space is dropped for the comparison and for the log, so 4 is above 2
    // and the log becomes 2@4. The saved number file still keeps the raw bytes, as the test
    // checks.
    QTest::addRow("white space around the number")
        << QByteArray("2@2") << QByteArray(" \n4\r\n") << both << QByteArray("2@4");
    QTest::addRow("number file not a number")
        << QByteArray("0@0") << QByteArray("three") << numOnly << QByteArray("0@0");
}

void TstUpdate::checkComparesServerWithInstalledNumber() {
    QFETCH(QByteArray, log);
    QFETCH(QByteArray, num);
    QFETCH(QStringList, requests);
    QFETCH(QByteArray, logAfter);

    TempStorage storage;
    UpdateServer upd;
    QVERIFY(upd.start());
    const QByteArray archive = buildZip(dataSet(QStringLiteral("set"), upd.server.port()));
    upd.setNum(num);
    upd.setZip(archive);
    // The addresses must be in storage before the app starts, since the run takes them from the
    // data set it reads then.
    upd.server.installUrls(storage);
    storage.write(StorageFiles::UPD_LOG, log);
    // The installed set of the log's first number: only urls.xml, the rest is shipped.
    QVERIFY(startApp());
    QVERIFY(runCheck());

    QCOMPARE(updateRequests(upd.server), requests);
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), logAfter);
    // The number file is saved as the server sent it in every row, even when it is not newer or
    // not a number.
    QCOMPARE(storage.read(StorageFiles::UPD_NUM), num);
    const bool fetched = requests.contains(QStringLiteral("dta.zip"));
    // The archive must arrive byte for byte. In rows without a download the file is expected to be
    // absent, which reads as an empty array.
    QCOMPARE(storage.read(QStringLiteral("MV4_0/upd/dta.zip")), fetched ? archive : QByteArray());
    // Asked again in the same run, nothing more goes to the server.
    upd.server.clearLog();
    QVERIFY(runCheck());
    QCOMPARE(updateRequests(upd.server), QStringList());
}

// An empty `fault` means the server answers normally, and an empty `logged` means no message is
// expected. In both error rows the log has to stay at 0@0, although the number 3 is newer.
void TstUpdate::checkTellsItsEndOnce_data() {
    QTest::addColumn<QByteArray>("num");
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("fault"); // of the number file
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QByteArray>("logAfter");

    const QByteArray archive = buildZip(dataSet(QStringLiteral("set"), 1));
    QTest::addRow("nothing newer")
        << QByteArray("0") << archive << QString() << QString() << QByteArray("0@0");
    QTest::addRow("newer set saved")
        << QByteArray("3") << archive << QString() << QString() << QByteArray("0@3");
    QTest::addRow("server error") << QByteArray("3") << archive << "status=503"
                                  << "^onError: " << QByteArray("0@0");
    QTest::addRow("archive unreadable")
        << QByteArray("3") << QByteArray("not an archive") << QString()
        << "^onError: the archive is not readable" << QByteArray("0@0");
}

// The service alone, on the addresses a run takes from the data set in force.
void TstUpdate::checkTellsItsEndOnce() {
    QFETCH(QByteArray, num);
    QFETCH(QByteArray, archive);
    QFETCH(QString, fault);
    QFETCH(QString, logged);
    QFETCH(QByteArray, logAfter);

    TempStorage storage;
    UpdateServer upd;
    QVERIFY(upd.start());
    upd.setNum(num);
    upd.setZip(archive);
    upd.server.installUrls(storage);
    if (!fault.isEmpty())
        QVERIFY(upd.server.setFault(UPD_PATH + QStringLiteral("num.txt"), fault));
    XmlDoc xml;
    QVERIFY(xml.parse(storage.read(QStringLiteral("MV4_0/dta/urls.xml"))));
    ContentUrls urls;
    urls.load(xml);
    Updater updater(urls);
    // With no log in storage, installPending() starts one at 0@0. The check needs that base to
    // compare against, so this comes before check(), as in a real start.
    updater.installPending();
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("0@0"));

    QSignalSpy finished(&updater, &Updater::checkFinished);
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(logged));
    // The answer comes through the event loop, so right after the call the check counts as tried
    // and still running. That also makes it certain that the wait below sees the signal.
    updater.check();
    QVERIFY(updater.tried());
    QVERIFY(updater.checking());
    QVERIFY(finished.wait(20000));
    QVERIFY(!updater.checking());
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), logAfter);
    // Once a run: a second call neither asks the server nor tells anything.
    upd.server.clearLog();
    updater.check();
    QVERIFY(!updater.checking());
    QCOMPARE(updateRequests(upd.server), QStringList());
    // The count covers both calls: one signal from the first check and none from the second.
    QCOMPARE(finished.count(), 1);
}

// Runs against the prepared content folder instead of one built by the test, so it also covers the
// archive that the content script makes. That folder offers number 1, which takes the log from 0@0
// through 0@1 to 1@1.
void TstUpdate::generatedUpdateInstallsAtNextStart() {
    QVERIFY2(QFile::exists(QStringLiteral(MIRVALE_CONTENT_DIR "/upd/mirvale/ver40/dta.zip")),
             "generate the content folder first: tools/content/gen-content.sh build/content");
    TempStorage storage;
    ContentServerProcess server;
    QVERIFY(server.start());
    server.installUrls(storage);

    QVERIFY(startApp());
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("0@0"));
    QVERIFY(runCheck());
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("0@1"));

    QVERIFY(startApp());
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("1@1"));
    QCOMPARE(m_main->services()->updater().installedNumber(), 1);
    // After an install neither the archive nor the folder it was unpacked to may remain.
    QVERIFY(!QFile::exists(storage.path(QStringLiteral("MV4_0/upd/dta.zip"))));
    QVERIFY(!QFile::exists(storage.path(QStringLiteral("MV4_0/upd/dta"))));
    // The set replaces the installed folder whole: every shipped file is now read from storage.
    const QString shippedDir = QStringLiteral(MIRVALE_APP_DIR "/dta");
    const QStringList files = filesBelow(shippedDir);
    // Equal lists prove both directions: no shipped file is missing from the installed set, and no
    // extra file came with it. The loop then compares the bytes and checks that dta() resolves to
    // the installed copy.
    QCOMPARE(filesBelow(storage.path(StorageFiles::UPD_DTA)), files);
    for (const QString& file : files) {
        QCOMPARE(storage.read(StorageFiles::UPD_DTA + QLatin1Char('/') + file), shipped(file));
        QCOMPARE(StorageFiles::dta(file),
                 storage.path(StorageFiles::UPD_DTA + QLatin1Char('/') + file));
    }
}

void TstUpdate::installedSetIsReadAtNextStart() {
    AppHarness app;
    TempStorage& storage = app.storage();
    UpdateServer upd;
    QVERIFY(upd.start());
    upd.setNum("3");
    upd.setZip(buildZip(dataSet(QStringLiteral("set 3"), upd.server.port())));
    upd.server.installUrls(storage);

    // The home screen checks once it has come alive.
    QVERIFY(app.start());
    QTRY_COMPARE_WITH_TIMEOUT(storage.read(StorageFiles::UPD_LOG), QByteArray("0@3"), 20000);
    QCOMPARE(updateRequests(upd.server),
             (QStringList{QStringLiteral("num.txt"), QStringLiteral("dta.zip")}));
    // The download has ended, yet the marker is still empty: the running app keeps the data it
    // read at its start, and the new set takes effect with the restart.
    QCOMPARE(app.services().data().words.text(QStringLiteral("updMarker")), QString());

    upd.server.clearLog();
    QVERIFY(app.restart());
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("3@3"));
    QCOMPARE(app.services().data().words.text(QStringLiteral("updMarker")),
             QStringLiteral("set 3"));
    // An ordinary word is read too, so that the marker is not the sole proof that the installed
    // words.xml parsed as a whole.
    QCOMPARE(app.services().data().words.text(QStringLiteral("taa/en")), QStringLiteral("to"));
    // That run's check finds the server's set installed.
    QTRY_COMPARE_WITH_TIMEOUT(updateRequests(upd.server), QStringList{QStringLiteral("num.txt")},
                              20000);
    // The request list is compared again after the check has ended. The first comparison could
    // pass while a request for dta.zip was still to come.
    QTRY_VERIFY(!app.services().updater().checking());
    QCOMPARE(updateRequests(upd.server), QStringList{QStringLiteral("num.txt")});
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("3@3"));
}

// An install happens when the number after the @ is greater than the one before it; 3@4 then
// becomes 4@4. Equal, smaller or unreadable numbers install nothing and leave the log exactly as
// it was.
void TstUpdate::startLogDecidesInstall_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("installs");
    QTest::addColumn<QByteArray>("logAfter");

    QTest::addRow("3@4") << QByteArray("3@4") << true << QByteArray("4@4");
    QTest::addRow("0@1") << QByteArray("0@1") << true << QByteArray("1@1");
    QTest::addRow("4@4") << QByteArray("4@4") << false << QByteArray("4@4");
    QTest::addRow("5@4") << QByteArray("5@4") << false << QByteArray("5@4");
    QTest::addRow("7 without @") << QByteArray("7") << false << QByteArray("7");
    QTest::addRow("not numbers") << QByteArray("a@b") << false << QByteArray("a@b");
}

// A good archive lies ready in every row, so the log alone makes the difference between installing
// and not.
void TstUpdate::startLogDecidesInstall() {
    QFETCH(QByteArray, log);
    QFETCH(bool, installs);
    QFETCH(QByteArray, logAfter);

    TempStorage storage;
    const QByteArray archive = buildZip(dataSet(QStringLiteral("pending"), 1));
    storage.write(QStringLiteral("MV4_0/upd/dta.zip"), archive);
    storage.write(StorageFiles::UPD_LOG, log);

    QVERIFY(startApp());
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), logAfter);
    QCOMPARE(m_main->services()->data().words.text(QStringLiteral("updMarker")),
             installs ? QStringLiteral("pending") : QString());
    // qrnPge.txt stands for the whole set: its path lies inside storage exactly when the set was
    // installed, otherwise it leads to the shipped folder.
    QCOMPARE(StorageFiles::dta(QStringLiteral("qrnPge.txt")).startsWith(storage.root()), installs);
    // An install consumes the archive; without one it stays for a later install.
    QCOMPARE(storage.read(QStringLiteral("MV4_0/upd/dta.zip")), installs ? QByteArray() : archive);
}

// Each archive fails at a different stage: it is absent, cannot be opened, fails while its content
// is read, or unpacks without giving a dta folder.
void TstUpdate::unusableArchiveInstallsNothing_data() {
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<bool>("present");

    const QByteArray whole = buildZip(dataSet(QStringLiteral("broken"), 1));
    QTest::addRow("missing") << QByteArray() << false;
    QTest::addRow("not an archive") << QByteArray("<html>503</html>") << true;
    QTest::addRow("cut in half") << whole.left(whole.size() / 2) << true;
    // A zip file ends with the record that locates its directory, so even one missing byte leaves
    // that record incomplete.
    QTest::addRow("last byte missing") << whole.left(whole.size() - 1) << true;

    QByteArray flipped =
        buildZip({{QStringLiteral("dta/words.xml"),
                   QByteArray(4096, 'w') + shipped(QStringLiteral("words.xml")), false, true}});
    // The entry is stored, so the run of 4096 w's appears literally in the archive. The local
    // header of 30 bytes and the 13-byte name come before it, so the position found is above 0.
    // Changing one byte inside the run leaves the archive's structure intact and breaks just the
    // checksum.
    const int at = flipped.indexOf(QByteArray(64, 'w'));
    QVERIFY(at > 0);
    flipped[at + 10] = 'x';
    QTest::addRow("content fails its checksum") << flipped << true;
    QTest::addRow("no dta folder")
        << buildZip({{QStringLiteral("data/words.xml"), shipped(QStringLiteral("words.xml"))}})
        << true;
    // Here the name dta exists after unpacking, but as a file, so finding the name is not enough
    // to accept the set.
    QTest::addRow("dta is a file")
        << buildZip({{QStringLiteral("dta"), QByteArray("words")}}) << true;
}

void TstUpdate::unusableArchiveInstallsNothing() {
    QFETCH(QByteArray, archive);
    QFETCH(bool, present);

    TempStorage storage;
    // Set 1 is installed (only words.xml); an archive of set 2 is pending.
    storage.write(QStringLiteral("MV4_0/dta/words.xml"),
                  shipped(QStringLiteral("words.xml"))
                      .replace("</word>", "<updMarker>set 1</updMarker></word>"));
    storage.write(QStringLiteral("MV4_0/upd/num.txt"), "2");
    if (present)
        storage.write(QStringLiteral("MV4_0/upd/dta.zip"), archive);
    // Installed 1 and fetched 2: the log is pending, so the start attempts the install.
    storage.write(StorageFiles::UPD_LOG, "1@2");

    QVERIFY(startApp());
    // The failed install is cleaned up; the app runs on the shipped files and the log keeps
    // the pending numbers, so a later check fetches a new archive.
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("1@2"));
    // The number still comes from the log, although the files of set 1 are removed below. It tells
    // what the next check compares with: a server at 2 is still newer than 1.
    QCOMPARE(m_main->services()->updater().installedNumber(), 1);
    QVERIFY(!QFile::exists(storage.path(QStringLiteral("MV4_0/upd/dta.zip"))));
    QVERIFY(!QFile::exists(storage.path(QStringLiteral("MV4_0/upd/dta"))));
    QVERIFY(!QFile::exists(storage.path(StorageFiles::UPD_DTA)));
    // Empty rules out both sets: neither "set 1" nor "broken" is being read.
    QCOMPARE(m_main->services()->data().words.text(QStringLiteral("updMarker")), QString());
    QCOMPARE(m_main->services()->data().words.text(QStringLiteral("taa/en")), QStringLiteral("to"));
    QCOMPARE(storage.read(StorageFiles::UPD_NUM), QByteArray("2"));
}

// `logged` is the rest of a pattern that the test puts after "Zip: refused, ". An entryLimit of 0
// keeps the default limit. Unless `alone` is set, a complete and valid data set comes first in the
// archive, so one bad entry has to stop all the others as well.
void TstUpdate::hostileArchiveWritesNothingOutside_data() {
    QTest::addColumn<QList<ZipItem>>("bad");
    QTest::addColumn<QString>("logged"); // a pattern
    QTest::addColumn<qint64>("entryLimit");
    QTest::addColumn<bool>("alone"); // without the data set beside it

    const QByteArray evil("evil");
    // The process id keeps the name apart from that of another test run on the same machine, whose
    // file would otherwise look like a failure here.
    const QString absolute =
        QDir::tempPath() +
        QStringLiteral("/mirvale-abs-%1.txt").arg(QCoreApplication::applicationPid());
    QTest::addRow("parent folder") << QList<ZipItem>{{QStringLiteral("../evil.txt"), evil}}
                                   << QStringLiteral("unsafe entry name") << qint64(0) << false;
    QTest::addRow("parent inside the name")
        << QList<ZipItem>{{QStringLiteral("dta/../../../evil.txt"), evil}}
        << QStringLiteral("unsafe entry name") << qint64(0) << false;
    QTest::addRow("absolute") << QList<ZipItem>{{absolute, evil}}
                              << QStringLiteral("unsafe entry name") << qint64(0) << false;
    QTest::addRow("backslashes") << QList<ZipItem>{{QStringLiteral("dta\\..\\..\\evil.txt"), evil}}
                                 << QStringLiteral("unsafe entry name") << qint64(0) << false;
    QTest::addRow("drive letter") << QList<ZipItem>{{QStringLiteral("C:/evil.txt"), evil}}
                                  << QStringLiteral("unsafe entry name") << qint64(0) << false;
    // The order carries the case: if the link were created first, the second entry would be
    // written through it, four levels up from dta/pge.
    QTest::addRow("symbolic link, then a file through it")
        << QList<ZipItem>{{QStringLiteral("dta/pge/link"), QByteArray("../../../.."), true},
                          {QStringLiteral("dta/pge/link/evil.txt"), evil}}
        << QStringLiteral("symbolic link entry") << qint64(0) << false;
    // The entry has 3 << 20 = 3145728 bytes against a limit of 2 << 20 = 2097152. The limit is
    // lowered for this row so that a small archive is enough.
    QTest::addRow("entry over the size limit")
        << QList<ZipItem>{{QStringLiteral("dta/big.txt"), QByteArray(3 << 20, '\0')}}
        << QStringLiteral("entry \"dta/big.txt\" of \\d+ bytes is over the limit")
        << qint64(2 << 20) << false;
    // Zeros compress a thousand times: as an entry, and as many entries each too small to be
    // held to the ratio alone.
    QTest::addRow("an entry that expands like a zip bomb")
        << QList<ZipItem>{{QStringLiteral("dta/zeros.bin"), QByteArray(3 << 20, '\0')}}
        << QStringLiteral("entry \"dta/zeros.bin\" of \\d+ bytes expands over 100 times")
        << qint64(0) << false;
    // Forty entries of 512 << 10 = 524288 zero bytes make 20971520 bytes in all, while the archive
    // stays small.
    QList<ZipItem> small;
    for (int i = 0; i < 40; ++i)
        small.append({QStringLiteral("dta/zeros%1.bin").arg(i), QByteArray(512 << 10, '\0')});
    // Runs without the data set because its stored files expand by a factor of about one; their
    // bytes would pull the ratio of the whole archive down.
    QTest::addRow("entries that expand like a zip bomb together")
        << small << QStringLiteral("the content of \\d+ bytes expands over 100 times") << qint64(0)
        << true;
}

void TstUpdate::hostileArchiveWritesNothingOutside() {
    QFETCH(QList<ZipItem>, bad);
    QFETCH(QString, logged);
    QFETCH(qint64, entryLimit);
    QFETCH(bool, alone);

    TempStorage storage;
    QList<ZipItem> items = alone ? QList<ZipItem>() : dataSet(QStringLiteral("hostile"), 1);
    items.append(bad);
    storage.write(QStringLiteral("MV4_0/upd/dta.zip"), buildZip(items));
    storage.write(StorageFiles::UPD_LOG, "0@1");
    // The listing starts at the data home, above the app's own storage, so that a file that
    // climbed out of the storage folder shows up too.
    const QString above = qEnvironmentVariable("XDG_DATA_HOME");
    // The relative prefix in the next line is cut out by length, which is right just when the
    // storage root begins with this path.
    QVERIFY(storage.root().startsWith(above));
    const QString inStorage = storage.root().mid(above.size() + 1) + QLatin1Char('/');
    // Taken after the archive and the log are written, so both are in the list. The archive is
    // taken out of the expected list later, because the start removes it; the log stays in both.
    const QStringList before = filesBelow(above);

    // Besides hiding the message, ignoreMessage() makes the test fail when it does not come. This
    // proves that the archive was refused for the reason the row names and not for another.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Zip: refused, ") + logged));
    QVERIFY(startApp([entryLimit](Services& services) {
        if (entryLimit > 0)
            services.updater().zip().maxEntryBytes = entryLimit;
    }));

    // Nothing of the archive was written, inside the storage or beyond it; the shell wrote its
    // settings and position files and the install removed the archive.
    QStringList after = filesBelow(above);
    after.removeAll(inStorage + StorageFiles::STN);
    after.removeAll(inStorage + StorageFiles::EXT);
    QStringList expected = before;
    expected.removeAll(inStorage + QStringLiteral("MV4_0/upd/dta.zip"));
    QCOMPARE(after, expected);
    // An absolute name may lead outside the folder listed above, so that target is looked up
    // separately.
    for (const ZipItem& item : bad) {
        if (QDir::isAbsolutePath(item.name))
            QVERIFY(!QFile::exists(item.name));
    }
    QVERIFY(!QFile::exists(storage.path(StorageFiles::UPD_DTA)));
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("0@1"));
    QCOMPARE(m_main->services()->data().words.text(QStringLiteral("updMarker")), QString());
}

// The archive mixes folder entries, an empty file, two real files and one file outside dta/. The
// log goes from 0@2 to 2@2: the installed number is taken over from the right side and need not
// rise by one.
void TstUpdate::folderEntriesAreSkipped() {
    TempStorage storage;
    const QByteArray words = shipped(QStringLiteral("words.xml"))
                                 .replace("</word>", "<updMarker>dirs</updMarker></word>");
    storage.write(QStringLiteral("MV4_0/upd/dta.zip"),
                  buildZip({{QStringLiteral("dta/"), {}},
                            {QStringLiteral("dta/pge/"), {}},
                            {QStringLiteral("dta/pge/hme/empty.txt"), {}},
                            {QStringLiteral("dta/pge/shw/txt.xml"), shipped("pge/shw/txt.xml")},
                            {QStringLiteral("dta/words.xml"), words},
                            {QStringLiteral("notes/readme.txt"), QByteArray("kept")}}));
    storage.write(StorageFiles::UPD_LOG, "0@2");

    QVERIFY(startApp());
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("2@2"));
    // The empty pge/hme/empty.txt is missing from the result as well, so an entry without content
    // leaves no file, whether or not its name ends with a slash.
    QCOMPARE(filesBelow(storage.path(StorageFiles::UPD_DTA)),
             (QStringList{QStringLiteral("pge/shw/txt.xml"), QStringLiteral("words.xml")}));
    QCOMPARE(m_main->services()->data().words.text(QStringLiteral("updMarker")),
             QStringLiteral("dirs"));
    // A file the set lacks still comes from the shipped folder.
    QVERIFY(!StorageFiles::dta(QStringLiteral("urls.xml")).startsWith(storage.root()));
    // Entries beside dta/ are unpacked into the update folder and stay there; just the dta folder
    // is moved to become the installed set.
    QCOMPARE(storage.read(QStringLiteral("MV4_0/upd/notes/readme.txt")), QByteArray("kept"));
}

// Each row replaces a different folder that the install deletes, moves or writes to with a link.
void TstUpdate::pendingInstallNeverFollowsLinks_data() {
    QTest::addColumn<QString>("link"); // in storage, to a folder of the user's outside it
    QTest::addRow("installed set") << "MV4_0/dta";
    QTest::addRow("unpacked set") << "MV4_0/upd/dta";
    QTest::addRow("update folder") << "MV4_0/upd";
}

// A failing install cleans up at every start while the log is pending; none of it may reach
// through a link.
void TstUpdate::pendingInstallNeverFollowsLinks() {
    QFETCH(QString, link);
    TempStorage storage;
    QTemporaryDir outside;
    // The names match what the install looks for. With MV4_0/upd linked, upd/dta.zip leads to the
    // user's own dta.zip, and upd/dta to the user's dta folder. The list is written in sorted
    // order, since it is compared with filesBelow(); "dta.zip" comes first because '.' sorts
    // before '/'.
    const QStringList mine = {"dta.zip", "dta/words.xml", "notes.txt", "pge/hme/txt.xml"};
    for (const QString& f : mine) {
        QDir().mkpath(QFileInfo(outside.filePath(f)).path());
        QFile out(outside.filePath(f));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("mine");
    }
    storage.write(StorageFiles::UPD_LOG, "0@1");
    // Creates the parent of the link but not the link path itself, because QFile::link() fails
    // when something is already there.
    QDir().mkpath(QFileInfo(storage.path(link)).path());
    QVERIFY(QFile::link(outside.path(), storage.path(link)));
    // The log stays at 0@1, so the second start goes through the same install and clean-up again,
    // on whatever the first one left.
    for (int start = 0; start < 2; ++start)
        QVERIFY(startApp());
    QCOMPARE(filesBelow(outside.path()), mine);
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("0@1"));
}

void TstUpdate::leftoversOfAKilledRunAreClearedAtStart() {
    TempStorage storage;
    const QByteArray words = shipped(QStringLiteral("words.xml"))
                                 .replace("</word>", "<updMarker>set 3</updMarker></word>");
    storage.write(QStringLiteral("MV4_0/dta/words.xml"), words);
    // Equal numbers mean that no install is pending, so the clearing has to happen on an ordinary
    // start too.
    storage.write(StorageFiles::UPD_LOG, "3@3");
    storage.write(StorageFiles::STN, "en,ar,1,m,1");
    // A save killed before its rename, and a move killed before the old set was removed.
    storage.write(QStringLiteral("MV4_0/stn.txt.Xy12Ab"), "en,e");
    storage.write(QStringLiteral("MV4_0/dta.old5e1f/words.xml"), shipped("words.xml"));
    // One megabyte, 1 << 20 bytes, beside the small file, so the old folder holds more than one
    // file when it is removed.
    storage.write(QStringLiteral("MV4_0/dta.old5e1f/qrnTxtAr.txt"), QByteArray(1 << 20, 'a'));
    QVERIFY(startApp());
    // The complete list shows that both leftovers are gone and the installed set is kept. ext.txt
    // was not put there by the test; the start writes it.
    QCOMPARE(filesBelow(storage.path(QStringLiteral("MV4_0"))),
             (QStringList{"dta/words.xml", "ext.txt", "log.txt", "stn.txt"}));
    QCOMPARE(m_main->services()->data().words.text(QStringLiteral("updMarker")),
             QStringLiteral("set 3"));
    // The settings come from the complete file; the cut-off "en,e" of the temporary one must not
    // replace them.
    QCOMPARE(storage.read(StorageFiles::STN), QByteArray("en,ar,1,m,1"));
}

// `requests` tells how far the check gets: a fault on num.txt ends it before the archive is asked
// for, while a fault on dta.zip comes after the number has been read. An empty fault marks the row
// where the server behaves and the download limit is lowered instead.
void TstUpdate::serverFaultLeavesLogUnchanged_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("requests");

    const QStringList numOnly{QStringLiteral("num.txt")};
    const QStringList both{QStringLiteral("num.txt"), QStringLiteral("dta.zip")};
    QTest::addRow("archive over the download limit") << "dta.zip" << QString() << both;
    QTest::addRow("number: 503") << "num.txt"
                                 << "status=503" << numOnly;
    QTest::addRow("number: empty body") << "num.txt"
                                        << "size=0" << numOnly;
    QTest::addRow("number: stalled") << "num.txt"
                                     << "stall=0" << numOnly;
    QTest::addRow("archive: 503") << "dta.zip"
                                  << "status=503" << both;
    QTest::addRow("archive: 404") << "dta.zip"
                                  << "status=404" << both;
    QTest::addRow("archive: empty body") << "dta.zip"
                                         << "size=0" << both;
    QTest::addRow("archive: dropped") << "dta.zip"
                                      << "drop=3000" << both;
    QTest::addRow("archive: stalled") << "dta.zip"
                                      << "stall=4096" << both;
    QTest::addRow("archive: slow to answer") << "dta.zip"
                                             << "delay=5000" << both;
    // Without a length, the closed connection can pass for the normal end of the body. The loss
    // then has to be noticed from the archive itself.
    QTest::addRow("archive: cut short without a length") << "dta.zip"
                                                         << "nolength=1&drop=3000" << both;
}

void TstUpdate::serverFaultLeavesLogUnchanged() {
    QFETCH(QString, file);
    QFETCH(QString, fault);
    QFETCH(QStringList, requests);

    TempStorage storage;
    UpdateServer upd;
    QVERIFY(upd.start());
    upd.setNum("3");
    upd.setZip(buildZip(dataSet(QStringLiteral("set 3"), upd.server.port())));
    upd.server.installUrls(storage);
    if (!fault.isEmpty())
        QVERIFY(upd.server.setFault(UPD_PATH + file, fault));
    // Installed 1 against a server at 3, so each check has a reason to fetch. If a fault were
    // taken for success, the log would read 1@3.
    storage.write(StorageFiles::UPD_LOG, "1@1");

    // The shorter timeout lets the stalled and slow rows end well within the 20 seconds that
    // runCheck() waits. The limit of 100000 bytes lets the number file pass and stops the archive.
    QVERIFY(startApp([&fault](Services& services) {
        services.updater().timeoutMs = 2500;
        if (fault.isEmpty())
            services.updater().maxDownloadBytes = 100000;
    }));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^onError: ")));
    QVERIFY(runCheck());
    // Qt's HTTP stack may repeat a GET that the server cut off; it ends the same way.
    QStringList seen = updateRequests(upd.server);
    // Repeats are dropped but the order of first requests is kept, so num.txt must still come
    // before dta.zip.
    seen.removeDuplicates();
    QCOMPARE(seen, requests);
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("1@1"));
    // The part that did arrive must not stay under the archive's name, where a later start could
    // take it for a complete download.
    QVERIFY(!QFile::exists(storage.path(QStringLiteral("MV4_0/upd/dta.zip"))));
    // The installed set (here only urls.xml) stays in force at the next start.
    QVERIFY(startApp());
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("1@1"));
    QCOMPARE(StorageFiles::dta(QStringLiteral("urls.xml")),
             storage.path(QStringLiteral("MV4_0/dta/urls.xml")));
    QCOMPARE(m_main->services()->data().words.text(QStringLiteral("updMarker")), QString());
}

void TstUpdate::homeVisitsCheckOncePerRun() {
    AppHarness app;
    UpdateServer upd;
    QVERIFY(upd.start());
    // With 0 on the server nothing is newer than the fresh log, so no archive is put there and one
    // request for num.txt is all that may appear.
    upd.setNum("0");
    upd.server.installUrls(app.storage());
    AppHarness::current().durations().home = 0;
    QVERIFY(app.start());
    QVERIFY(app.waitForScreen(QStringLiteral("hme")));
    // The home screen starts the check once it has come alive.
    QTRY_COMPARE_WITH_TIMEOUT(updateRequests(upd.server), QStringList{QStringLiteral("num.txt")},
                              10000);
    QTRY_VERIFY(!app.services().updater().checking());

    for (int visit = 0; visit < 2; ++visit) {
        // Going to the screen that is already shown builds a new object under the same name, so
        // the pointer is what tells the new visit from the old one.
        Screen* before = app.screen();
        app.app()->go(QStringLiteral("hme"));
        QTRY_VERIFY(app.screen() && app.screen() != before);
        auto* home = qobject_cast<Home::HomeScreen*>(app.screen());
        QVERIFY(home);
        // The check starts when the screen comes alive, so each visit must reach that point;
        // otherwise the request list would be compared before a second check had its chance.
        QTRY_VERIFY_WITH_TIMEOUT(home->isLive(), 10000);
    }
    QVERIFY(!app.services().updater().checking());
    QCOMPARE(updateRequests(upd.server), QStringList{QStringLiteral("num.txt")});
    QCOMPARE(app.storage().read(StorageFiles::UPD_LOG), QByteArray("0@0"));
}

// Supplies main() with an application object and event loop, which the signals and timed waits
// need. The moc file included after it is required because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TstUpdate)
#include "tst_update.moc"
