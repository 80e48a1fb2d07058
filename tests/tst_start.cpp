// Start-up as a user meets it: the real entry object on a temporary storage folder, then the
// shell reading and writing the stored settings and position.
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "interface/Startup.h"
#include "platform/Stage.h"
#include "platform/StartWorker.h"
#include "platform/Storage.h"
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Services.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"
#include "TestSupport.h"

#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <mutex>
#include <thread>

namespace {

// The two XML files come first, and updatedFileWinsFileByFile() relies on that when it skips them
// with mid(2). startFailure() builds its shipped folder from this list, so a file needed at the
// start has to be named here.
const QStringList kStartFiles = {"urls.xml",        "words.xml",       "chpPgeVer.txt",
                                 "qrnChpNmeEn.txt", "qrnChpNmeFa.txt", "qrnPge.txt",
                                 "qrnDiv.txt"};

// Follows the app folder in force at the time of the call. Once startFailure() has set its
// override, this points into the temporary folder, so copying from the real one must be done
// before that.
QString shipped(const QString& name) {
    return Storage::appFolder() + "/dta/" + name;
}

// A file that cannot be opened gives the same empty result as an empty file. Where the difference
// matters, the tests check for existence as well.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every answer of the page model over all chapters and Quran pages, to compare two loads.
QStringList pageModelAnswers(const DataSet& data) {
    // Plain strings, so that two loads compare in one step and a failure shows which chapter or
    // page differs.
    QStringList answers;
    // Chapters, their pages and the Quran pages are all counted from 1. The number of pages in a
    // chapter comes from the data itself, so a wrong count changes the length of the list as well.
    for (int c = 1; c <= 114; ++c) {
        const int pages = QuranPages::chapterPages(data, c);
        for (int k = 1; k <= pages; ++k)
            answers << QString("%1:%2 %3-%4")
                           .arg(c)
                           .arg(k)
                           .arg(QuranPages::pageFirstVerse(data, c, k))
                           .arg(QuranPages::pageLastVerse(data, c, k));
    }
    for (int p = 1; p <= 604; ++p)
        answers << QString("p%1 %2|%3")
                       .arg(p)
                       .arg(QuranPages::quranPageChapter(data, p))
                       .arg(QuranPages::quranPageFirstVerse(data, p));
    return answers;
}

QByteArray withCrlfAndBom(const QByteArray& bytes) {
    QByteArray out = bytes;
    // A mark that is already there is kept, not doubled, since a second one would be read as text.
    if (!out.startsWith("\xEF\xBB\xBF"))
        out.prepend("\xEF\xBB\xBF");
    // Expects input with bare line feeds: "a\nb" becomes "a\r\nb". Input that already had CR LF
    // would end up with two carriage returns.
    return out.replace("\n", "\r\n");
}

} // namespace

// The current run and its storage folder are members, so that startApp() can be called twice in a
// test on the same folder, as lineEndsAndByteOrderMark() does. Nothing is carried from one test to
// the next, because cleanup() drops both.
class TstStart : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this by name after each test function and each data row, including those that
    // failed.
    void cleanup();

    void firstStart();
    void updatedFileWinsFileByFile();
    void lineEndsAndByteOrderMark();
    void startFailure_data();
    void startFailure();
    void damagedUpdateFallsBackToShipped_data();
    void damagedUpdateFallsBackToShipped();

    void storedState_data();
    void storedState();
    void executableFirstStart();
    void startWorkerDoesEveryJobInOrder();

private:
    // Starts a fresh run of the app; true when the start sequence reached its end.
    bool startApp();
    // Must be destroyed before m_storage, as the run works on files in that folder.
    std::unique_ptr<Startup> m_main;
    // The data set of the run started last.
    DataSet& data() const { return m_main->services()->data(); }
    // Created by the test before startApp(), so that files can be put in place for the start to
    // find.
    std::unique_ptr<TempStorage> m_storage;
};

bool TstStart::startApp() {
    // The earlier run is taken down completely before the next is built, so two do not work on the
    // same storage at once.
    m_main.reset();
    // Objects released with deleteLater() wait for an event loop, and none runs between here and
    // the next start. Delivering the deletions now keeps remains of the old run out of the new
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_main = std::make_unique<Startup>();
    // Both spies are connected before start(), so a signal sent during that call is counted too.
    QSignalSpy started(m_main.get(), &Startup::started);
    QSignalSpy failed(m_main.get(), &Startup::startFailed);
    m_main->start();
    // Waiting for either signal lets a failed start return at once and not after the full 20
    // seconds. A timeout also gives false, so a test that expects failure has to look at
    // startFailures() as well.
    return QTest::qWaitFor([&] { return started.count() + failed.count() > 0; }, 20000) &&
           started.count() == 1;
}

void TstStart::cleanup() {
    // The same order as in startApp(): the run first, then its deferred deletions, and the storage
    // folder only after both.
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_storage.reset();
    // startFailure() points the app folder at a temporary one that is deleted when it returns, so
    // the override must not outlast that test.
    Storage::setAppFolderOverride(QString());
}

void TstStart::firstStart() {
    m_storage = std::make_unique<TempStorage>();
    QVERIFY(startApp());

    // The log written on a first start agrees with the updater's two numbers, both 0, and with the
    // absence of update data checked below.
    QCOMPARE(m_storage->read("MV4_0/log.txt"), QByteArray("0@0"));
    QCOMPARE(m_main->services()->updater().installedNumber(), 0);
    QCOMPARE(m_main->services()->updater().downloadedNumber(), 0);
    QVERIFY(!StorageFiles::exist(StorageFiles::UPD_DTA));
    QCOMPARE(m_storage->read("MV4_0/stn.txt"), QByteArray("fa,ar,1,m,1"));
    // The file must exist although it is empty; comparing the content alone would not show that it
    // was created.
    QVERIFY(QFileInfo::exists(m_storage->path("MV4_0/ext.txt")));
    QCOMPARE(m_storage->read("MV4_0/ext.txt"), QByteArray());
    QCOMPARE(m_main->services()->selection().chapter, 0u);
    QCOMPARE(m_main->services()->selection().page, 0u);

    // All six from the shipped folder, each line list split at line feeds.
    for (const QString& name : kStartFiles)
        QCOMPARE(StorageFiles::dta(name), shipped(name));
    // Splits without trimming, exactly as the data set is expected to hold the lines. An empty
    // last line counts, so the lists must also agree in length.
    const auto lines = [](const QString& name) {
        return QString::fromUtf8(fileBytes(shipped(name))).split('\n');
    };
    QCOMPARE(data().chpPgeVer, lines("chpPgeVer.txt"));
    QCOMPARE(data().qrnChpNmeEn, lines("qrnChpNmeEn.txt"));
    QCOMPARE(data().qrnChpNmeFa, lines("qrnChpNmeFa.txt"));
    QCOMPARE(data().qrnPge, lines("qrnPge.txt"));
    QCOMPARE(data().chpPgeVer.value(1), QString("7"));
    QCOMPARE(data().qrnPge.value(3), QString("2|6"));
    QCOMPARE(data().qrnChpNmeEn.value(36), QString("Yaseen (36)"));
    QCOMPARE(data().words.text("ayaat/en"), QString("ver."));
    // Only the end is compared, which leaves the host free to differ between builds.
    QVERIFY(data().urls.text("UPDATE_ZIP").endsWith("/upd/mirvale/ver40/"));
    // Later files wait for the screens that need them.
    QVERIFY(data().qrnTxtAr.isEmpty());
    QVERIFY(data().shw.isEmpty());

    QVERIFY(m_main->app()->isStarted());
    QVERIFY(m_main->app()->isVisible());
    QCOMPARE(m_main->stage()->root(), m_main->app());
    // The home screen is built once the loading cover has been painted.
    QTRY_VERIFY(m_main->app()->current());
    QCOMPARE(m_main->app()->current()->objectName(), QString("hme"));
    QVERIFY(m_main->stage()->isVisible());
    QCOMPARE(StorageFiles::s1(), m_storage->path("s1.mp3"));
    QCOMPARE(StorageFiles::s2(), m_storage->path("s2.mp3"));
}

// Updating is decided for one file at a time: a folder that holds just an updated words.xml must
// not hide the shipped copies of the others.
void TstStart::updatedFileWinsFileByFile() {
    m_storage = std::make_unique<TempStorage>();
    QByteArray words = fileBytes(shipped("words.xml"));
    const QByteArray shippedWord = "<en>ver.</en>";
    // If the shipped word ever changes, the replacement below would do nothing. This check fails
    // at the cause and not later at a puzzling comparison.
    QVERIFY(words.contains(shippedWord));
    words.replace(shippedWord, "<en>verses</en>");
    m_storage->write("MV4_0/dta/words.xml", words);

    QVERIFY(startApp());
    QCOMPARE(StorageFiles::dta("words.xml"), m_storage->path("MV4_0/dta/words.xml"));
    QCOMPARE(data().words.text("ayaat/en"), QString("verses"));
    // Comes from the same updated file but was not altered, so the rest of its content has to be
    // read as well.
    QCOMPARE(data().words.text("ayaat/fa"), QString("آیات"));
    // Skips urls.xml and words.xml, the first two in the list. urls.xml is checked by itself
    // below.
    for (const QString& name : kStartFiles.mid(2))
        QCOMPARE(StorageFiles::dta(name), shipped(name));
    QCOMPARE(StorageFiles::dta("urls.xml"), shipped("urls.xml"));
    QVERIFY(data().urls.text("NEWS").endsWith("/news/NwsMV40.txt"));
    QCOMPARE(data().chpPgeVer.value(1), QString("7"));
}

// An updated data set written on another system: a byte-order mark and CR LF line ends.
void TstStart::lineEndsAndByteOrderMark() {
    m_storage = std::make_unique<TempStorage>();
    QVERIFY(startApp());
    // The answers from the untouched files serve as the reference, so the test needs no table of
    // expected pages.
    const QStringList expected = pageModelAnswers(data());
    QCOMPARE(QuranPages::quranPageChapter(data(), 1), 1);

    // Ends the run before its files are replaced but keeps the storage folder, so the next start
    // finds them there as an installed update.
    m_main.reset();
    for (const QString name : {"chpPgeVer.txt", "qrnPge.txt"})
        m_storage->write("MV4_0/dta/" + QString(name), withCrlfAndBom(fileBytes(shipped(name))));
    QVERIFY(startApp());
    // Proves that the altered file was really the one read. Lines are split at line feeds alone,
    // so the carriage return stays at the end of each line, and the page model has to cope with
    // it.
    QVERIFY(data().chpPgeVer.value(1).endsWith('\r'));
    QCOMPARE(pageModelAnswers(data()), expected);
}

// item is the name the app reports for the file, without its ending. Damage is either a missing
// file or one that is not well-formed XML: tags left open, no tags at all, or two root elements
// where a document may have one.
void TstStart::startFailure_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("shippedCopy"); // empty: the file is missing altogether
    QTest::addColumn<QString>("item");
    QTest::addRow("urls.xml missing") << "urls.xml" << QByteArray() << "urls";
    QTest::addRow("qrnPge.txt missing") << "qrnPge.txt" << QByteArray() << "qrnPge";
    QTest::addRow("words.xml cut short")
        << "words.xml" << QByteArray("<word><ayaat><fa>آیات") << "words";
    QTest::addRow("urls.xml not XML") << "urls.xml" << QByteArray("http://127.0.0.1/") << "urls";
    QTest::addRow("urls.xml two roots")
        << "urls.xml" << QByteArray("<url></url><url></url>") << "urls";
}

// Gives the app a shipped folder with one bad file and an empty storage folder, so there is no
// other copy to fall back on and the start has to fail.
void TstStart::startFailure() {
    QFETCH(QString, file);
    QFETCH(QByteArray, shippedCopy);
    QFETCH(QString, item);
    m_storage = std::make_unique<TempStorage>();
    // A shipped folder with the file missing or damaged.
    QTemporaryDir appFolder;
    QDir().mkpath(appFolder.filePath("dta"));
    // shipped() must still refer to the real app folder here, which is why the override is set
    // only after the copies are made.
    for (const QString& name : kStartFiles) {
        if (name != file)
            QVERIFY(QFile::copy(shipped(name), appFolder.filePath("dta/" + name)));
    }
    if (!shippedCopy.isEmpty()) {
        // Closed at the end of this block, which writes out the buffered bytes before the app
        // reads the file.
        QFile damaged(appFolder.filePath("dta/" + file));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(shippedCopy);
    }
    Storage::setAppFolderOverride(appFolder.path());

    // Besides keeping the output quiet, ignoreMessage() makes the test fail if the message does
    // not appear, so both log lines are required here.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Read ERR! .*" + file));
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression("^Error: the start set is incomplete: " + item + "$"));
    QVERIFY(!startApp());
    // Exactly one item: the intact files must not be reported along with the bad one.
    QCOMPARE(m_main->startFailures(), QStringList{item});
    QVERIFY(!m_main->app()->isStarted());
    QVERIFY(!m_main->app()->isVisible());
    QVERIFY(!m_main->app()->current());
    // Holds for the rows in which urls.xml itself is intact as well. An incomplete set is not
    // handed over in part, so nothing can work with half of the data.
    QVERIFY(data().urls.isEmpty());

    // The window tells the user, in both languages, instead of staying blank.
    QVERIFY(m_main->stage()->isVisible());
    QString shown;
    // Gathers the text of all visible items in the scene, so the check does not depend on how the
    // notice is divided into items.
    for (QGraphicsItem* i : m_main->stage()->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(i); text && text->isVisible())
            shown += text->toPlainText() + '\n';
    }
    QVERIFY2(shown.contains("reinstall"), qPrintable(shown));
    QVERIFY2(shown.contains("دوباره نصب"), qPrintable(shown));
}

// The same kinds of XML damage as in startFailure_data(), but placed in the storage folder, where
// an intact shipped copy stands behind them.
void TstStart::damagedUpdateFallsBackToShipped_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("updatedCopy");
    QTest::addRow("words.xml cut short") << "words.xml" << QByteArray("<word><ayaat><fa>آیات");
    QTest::addRow("urls.xml not XML") << "urls.xml" << QByteArray("http://127.0.0.1/");
    QTest::addRow("urls.xml two roots") << "urls.xml" << QByteArray("<url></url><url></url>");
}

void TstStart::damagedUpdateFallsBackToShipped() {
    QFETCH(QString, file);
    QFETCH(QByteArray, updatedCopy);
    m_storage = std::make_unique<TempStorage>();
    m_storage->write("MV4_0/dta/" + file, updatedCopy);
    // An installed copy that cannot be used would otherwise keep the app from starting for
    // good: reinstalling does not clear the storage folder.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Read ERR! .*" + file));
    // Two log lines are expected, the read error and the notice that the shipped copy is used.
    // Each ignoreMessage() call accounts for one message.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Read ERR! the updated " + file +
                                                       " is unusable; the shipped copy is read"));
    QVERIFY(startApp());
    // These values are checked in every row, whichever of the two files was damaged: the bad one
    // must come from the shipped copy, and the other must not suffer.
    QCOMPARE(data().words.text("ayaat/en"), QStringLiteral("ver."));
    QVERIFY(data().urls.text("NEWS").startsWith("http://127.0.0.1:"));
    QCOMPARE(data().qrnPge.size() > 604, true);
}

void TstStart::storedState_data() {
    QTest::addColumn<QByteArray>("stn");
    QTest::addColumn<QByteArray>("ext");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<uint>("chp");
    QTest::addColumn<uint>("pge");
    // The values used when a field is missing or not allowed, in the order of the fields in
    // stn.txt.
    const QStringList start = {"fa", "ar", "1", "m", "1"};
    QTest::addRow("stored values") << QByteArray("en,fa,5,s,2") << QByteArray("36,3")
                                   << QStringList{"en", "fa", "5", "s", "2"} << 36u << 3u;
    // Blanks around a value and a line feed after the last one must be trimmed, or " en " would
    // not match a known language.
    QTest::addRow("blanks and a line end")
        << QByteArray(" en , en ,2,l,3\n") << QByteArray("7 ,2\n")
        << QStringList{"en", "en", "2", "l", "3"} << 7u << 2u;
    // Missing fields take their start values one by one: the two that are given are kept, the
    // other three become 1, m and 1, and the missing page becomes 0.
    QTest::addRow("too few fields") << QByteArray("en,fa") << QByteArray("36")
                                    << QStringList{"en", "fa", "1", "m", "1"} << 36u << 0u;
    // Chapter and page are read independently: "abc" gives chapter 0, while the 3 beside it is
    // kept.
    QTest::addRow("values outside their lists")
        << QByteArray("de,xx,9,xl,0") << QByteArray("abc,3") << start << 0u << 3u;
    QTest::addRow("empty files") << QByteArray() << QByteArray() << start << 0u << 0u;
    // A sixth field is ignored and does not spoil the five before it. Both -1 and 2x count as 0,
    // so a number with trailing letters is not read in part.
    QTest::addRow("negative and garbage") << QByteArray("en,ar,4,l,3,extra") << QByteArray("-1,2x")
                                          << QStringList{"en", "ar", "4", "l", "3"} << 0u << 0u;
    // The literals are split on purpose. A hexadecimal escape takes in all the hexadecimal digits
    // that follow, so the e of "en" or the digits of "12" would otherwise become part of the last
    // byte.
    QTest::addRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "en,fa,2,l,3")
                                     << QByteArray("\xEF\xBB\xBF"
                                                   "12,4")
                                     << QStringList{"en", "fa", "2", "l", "3"} << 12u << 4u;
}

// Whatever the stored files hold, the shell starts with values inside their lists.
void TstStart::storedState() {
    QFETCH(QByteArray, stn);
    QFETCH(QByteArray, ext);
    QFETCH(QStringList, settings);
    QFETCH(uint, chp);
    QFETCH(uint, pge);
    m_storage = std::make_unique<TempStorage>();
    // Both files are in place before the start, which must read them and not put its first-run
    // defaults over them.
    m_storage->write("MV4_0/stn.txt", stn);
    m_storage->write("MV4_0/ext.txt", ext);
    QVERIFY(startApp());
    QCOMPARE(m_main->services()->settings().stored(), settings);
    QCOMPARE(m_main->services()->selection().chapter, chp);
    QCOMPARE(m_main->services()->selection().page, pge);
    // Read at start, written only when the app goes to the background.
    QCOMPARE(m_storage->read("MV4_0/stn.txt"), stn);
}

// The shipped executable on an empty storage folder.
void TstStart::executableFirstStart() {
    QTemporaryDir home;
    // The folder the executable makes for itself below XDG_DATA_HOME, which is set to home further
    // down. Nothing is created here, so the app has to make the path on its own.
    const QString storage = home.filePath("mirvale/mirvale/");
    auto read = [&](const QString& name) { return fileBytes(storage + name); };

    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    app.setProcessEnvironment(env);
    // The app's error output appears in the test's own output, which helps when the wait below
    // runs out.
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(MIRVALE_BIN_DIR) + "/mirvale", QStringList());
    QVERIFY(app.waitForStarted());
    // The appearance of ext.txt is taken as the sign that the first-run files are written. The
    // others are compared right after without waiting, so they have to be on disk before it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(storage + "MV4_0/ext.txt"), 30000);
    QCOMPARE(read("MV4_0/log.txt"), QByteArray("0@0"));
    QCOMPARE(read("MV4_0/stn.txt"), QByteArray("fa,ar,1,m,1"));
    QCOMPARE(read("MV4_0/ext.txt"), QByteArray());
    app.terminate();
    QVERIFY(app.waitForFinished(30000));
    // terminate() sends SIGTERM on Unix, and the app must answer it by leaving normally with code
    // 0, not by being killed.
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
}

void TstStart::startWorkerDoesEveryJobInOrder() {
    // Pauses between batches let the thread run dry and end, so later jobs must start another;
    // a second thread hands over jobs at the same time, racing with those ends.
    std::mutex mutex;
    // One list for each thread that hands over jobs. Order is promised among the jobs of one
    // thread; how the two mix depends on timing and is not checked.
    std::vector<int> mine;
    std::vector<int> theirs;
    // The list and the mutex are captured by reference and must outlive the job, while n is copied
    // because the loop variable moves on. The doubled result lets a future be matched to its job:
    // job 21 must return 42.
    const auto job = [&](std::vector<int>& into, int n) {
        return StartWorker::run([&mutex, &into, n] {
            const std::lock_guard<std::mutex> lock(mutex);
            into.push_back(n);
            return n * 2;
        });
    };
    std::vector<std::future<int>> theirResults;
    // This thread alone touches theirResults until join(), so the vector needs no lock.
    std::thread other([&] {
        for (int n = 0; n < 200; ++n) {
            theirResults.push_back(job(theirs, n));
            if (n % 7 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::vector<std::future<int>> myResults;
    // The pauses differ in spacing and length from the other thread's, every 5 jobs for 300
    // microseconds against every 7 for 200, so the two drift against each other and meet the
    // worker's end at varying moments.
    for (int n = 0; n < 200; ++n) {
        myResults.push_back(job(mine, n));
        if (n % 5 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Comes before the first check: a failing check returns from the function, and destroying a
    // thread that has not been joined ends the whole program.
    other.join();
    for (auto* results : {&myResults, &theirResults}) {
        for (int n = 0; n < int(results->size()); ++n) {
            // get() on a job that was lost would block for good. The time limit turns that into a
            // failure after 10 seconds.
            QCOMPARE((*results)[n].wait_for(std::chrono::seconds(10)), std::future_status::ready);
            QCOMPARE((*results)[n].get(), n * 2);
        }
    }
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto* done : {&mine, &theirs}) {
        // The count shows that no job was dropped or run twice, and the sorting that each thread's
        // jobs ran in the order in which they were handed over.
        QCOMPARE(int(done->size()), 200);
        QVERIFY(std::is_sorted(done->begin(), done->end()));
    }
}

QTEST_MAIN(TstStart)
#include "tst_start.moc"
