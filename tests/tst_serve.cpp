// The content served for real: Debian's nginx with the deploy/ configuration, over plain HTTP and
// over TLS with a certificate authority made for the test, and the cache in front of it.
#include "AudioFixture.h"
#include "NginxProcess.h"

#include "interface/home/HomeScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "platform/HttpGet.h"
#include "services/DataSet.h"
#include "services/Quran.h"
#include "services/Recitation.h"
#include "services/Services.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"
#include "services/Strings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

// Both paths start with a slash, so they can be appended to a server's address or to its content
// folder. This one also ends with a slash, so a file name can follow directly.
const QString UPD_PATH = QStringLiteral("/upd/mirvale/ver40/");
const QString NEWS_PATH = QStringLiteral("/news/NwsMV40.txt");

// A file that cannot be opened gives the same empty array as an empty file. Tests that expect
// content must therefore rule out empty bytes first, while others use the empty result to show
// that nothing was stored.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes a chapter and a page within it; Quran::quranPage turns the pair into the page number used
// in the file name. Both numbers are padded to three digits, so chapter 2 becomes folder 002. The
// folder _qaari1 goes with the reciter "1" that startApp() sets.
QString recording(int chp, int pge) {
    return QStringLiteral("/Audio-quran/_qaari1/%1/Page%2.mp3")
        .arg(Strings::threeDigits(unsigned(chp)),
             Strings::threeDigits(unsigned(Quran::quranPage(chp, pge))));
}

// urls.xml of the shipped set with the update folder, the news file and the recordings at the
// given bases, as the updated copy in storage.
void writeUrls(const TempStorage& storage, const QString& update, const QString& recordings) {
    // The two local addresses in the shipped file are replaced as plain text, so they must match
    // it exactly: an address that is not found is left as it was. The copy has to be in storage
    // before the app starts, which is why startApp() calls this first.
    QString xml = QString::fromUtf8(fileBytes(QStringLiteral(MIRVALE_APP_DIR "/dta/urls.xml")));
    xml.replace(QStringLiteral("http://127.0.0.1:47311"), update);
    xml.replace(QStringLiteral("http://127.0.0.1:47312"), recordings);
    storage.write(QStringLiteral("MV4_0/dta/urls.xml"), xml.toUtf8());
}

// The request lines of a server's log for one path, the query left out.
int asked(const NginxProcess& server, const QString& path) {
    int n = 0;
    // The method before the first space is dropped, then everything from the question mark on.
    // "GET /news/NwsMV40.txt?7" is compared as "/news/NwsMV40.txt", so requests differing only in
    // their query count together. The path must match in full, not just by its beginning.
    for (const QString& line : server.requests())
        if (line.section(QLatin1Char(' '), 1).section(QLatin1Char('?'), 0, 0) == path)
            ++n;
    return n;
}

// One GET through the app's own HTTP stack, to its end.
struct Fetched {
    // The defaults are also what fetch() returns when no answer came in time: not ok, status 0 and
    // no error text.
    bool ok = false;
    int status = 0;
    QByteArray body;
    QString error;
};

Fetched fetch(const QString& url) {
    HttpGet get;
    // The spy is attached before the request starts, so that a signal sent from within get() is
    // not missed.
    QSignalSpy done(&get, &HttpGet::finished);
    get.get(url, 10000);
    // QSignalSpy::wait() only notices signals that arrive after it is called. A request that has
    // already finished must be caught by isEmpty() first, or the wait would run its full 15 s and
    // report a failure.
    if (done.isEmpty() && !done.wait(15000))
        return {};
    return {done.first().first().toBool(), get.status(), get.body(), get.errorText()};
}

// True only when the program started, ended by itself within 30 s and returned code 0. Any other
// outcome prints what the program wrote, with its error output merged in, because openssl explains
// its failures there.
bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode()) {
        qWarning("%s failed: %s", qPrintable(program), p.readAll().constData());
        return false;
    }
    return true;
}

// A certificate authority of the test's own and the server certificates it signs, made with
// the openssl tool: good (for 127.0.0.1), expired, for another name, and one from an
// authority nobody trusts.
class TestPki {
public:
    // The two authorities come first because server() signs with their certificate and key files.
    // The chain stops at the first failure, so a true result means that all six certificates
    // exist.
    bool make() {
        m_ok = authority(QStringLiteral("ca")) && authority(QStringLiteral("rogue")) &&
               server(QStringLiteral("good"), QStringLiteral("ca"), QStringLiteral("IP:127.0.0.1"),
                      false) &&
               server(QStringLiteral("expired"), QStringLiteral("ca"),
                      QStringLiteral("IP:127.0.0.1"), true) &&
               server(QStringLiteral("wrongname"), QStringLiteral("ca"),
                      QStringLiteral("DNS:mirvale.invalid"), false) &&
               server(QStringLiteral("untrusted"), QStringLiteral("rogue"),
                      QStringLiteral("IP:127.0.0.1"), false);
        return m_ok;
    }
    // Only builds the path; the file is there once make() has succeeded. The same name leads to
    // the matching private key through key().
    QString cert(const QString& name) const {
        return m_dir.filePath(name + QStringLiteral(".pem"));
    }
    QString key(const QString& name) const { return m_dir.filePath(name + QStringLiteral(".key")); }

private:
    // Makes a self-signed certificate with its key. -nodes leaves the key without a passphrase, as
    // nobody is there to type one. CA:TRUE and keyCertSign are what allow the certificate to sign
    // others; without them a client would reject the whole chain.
    bool authority(const QString& name) {
        return run(QStringLiteral("openssl"),
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                    QStringLiteral("30"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=Mirvale test ") + name, QStringLiteral("-addext"),
                    QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                    QStringLiteral("keyUsage=critical,keyCertSign,cRLSign"),
                    QStringLiteral("-keyout"), key(name), QStringLiteral("-out"), cert(name)});
    }
    // openssl ca, unlike openssl x509, takes any validity period, one in the past too.
    bool server(const QString& name, const QString& ca, const QString& altName, bool expired) {
        // Each server certificate gets its own database, configuration and serial file, named
        // after it, so that signing one does not depend on the records of another.
        const QString d = m_dir.path();
        const QString db = d + QLatin1Char('/') + name + QStringLiteral(".db");
        // openssl ca refuses to run without its database file, but accepts an empty one. Opening
        // for writing creates it, and the temporary QFile closes it at the end of the statement.
        QFile(db).open(QIODevice::WriteOnly);
        QFile cnf(d + QLatin1Char('/') + name + QStringLiteral(".cnf"));
        if (!cnf.open(QIODevice::WriteOnly))
            return false;
        // The alternative name is the one the client compares with the address it called. It is
        // written here, in the ext section, because copy_extensions=none ignores whatever a
        // request asks for. The policy demands nothing but a common name, which is all the request
        // below carries.
        cnf.write(QStringLiteral("[ca]\ndefault_ca=test\n[test]\ndatabase=%1\nnew_certs_dir=%2\n"
                                 "serial=%3.srl\ndefault_md=sha256\npolicy=any\n"
                                 "copy_extensions=none\nx509_extensions=ext\nunique_subject=no\n"
                                 "[any]\ncommonName=supplied\n"
                                 "[ext]\nsubjectAltName=%4\nbasicConstraints=CA:FALSE\n"
                                 "extendedKeyUsage=serverAuth\n")
                      .arg(db, d, d + QLatin1Char('/') + name, altName)
                      .toUtf8());
        // Closed before openssl starts, since text still in QFile's buffer would be absent from
        // the file it reads. The serial file below is closed for the same reason.
        cnf.close();
        QFile serial(d + QLatin1Char('/') + name + QStringLiteral(".srl"));
        serial.open(QIODevice::WriteOnly);
        serial.write(name == QLatin1String("good") ? "1001\n" : "1002\n");
        serial.close();
        const QString csr = d + QLatin1Char('/') + name + QStringLiteral(".csr");
        if (!run(QStringLiteral("openssl"),
                 {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                  QStringLiteral("-nodes"), QStringLiteral("-subj"),
                  QStringLiteral("/CN=") + altName.section(QLatin1Char(':'), 1),
                  QStringLiteral("-keyout"), key(name), QStringLiteral("-out"), csr}))
            return false;
        // An expired certificate gets a fixed period that lies wholly in the past; the others are
        // valid for 30 days from now. Nothing else differs between "expired" and "good" but the
        // serial number, so the date alone makes the handshake fail.
        const QStringList period =
            expired ? QStringList{QStringLiteral("-startdate"), QStringLiteral("20200101000000Z"),
                                  QStringLiteral("-enddate"), QStringLiteral("20200201000000Z")}
                    : QStringList{QStringLiteral("-days"), QStringLiteral("30")};
        // -batch signs without asking for confirmation, which would otherwise hold the process
        // until run() gives up. -notext keeps the readable dump out of the file, leaving just the
        // PEM block.
        return run(QStringLiteral("openssl"),
                   QStringList{QStringLiteral("ca"), QStringLiteral("-batch"),
                               QStringLiteral("-notext"), QStringLiteral("-config"), cnf.fileName(),
                               QStringLiteral("-cert"), cert(ca), QStringLiteral("-keyfile"),
                               key(ca), QStringLiteral("-in"), csr, QStringLiteral("-out"),
                               cert(name)} +
                       period);
    }

    // Removed with all keys and certificates when this object goes, so it must outlive every
    // server that was given one of its paths.
    QTemporaryDir m_dir;
    bool m_ok = false;
};

} // namespace

// The tests check both ends: what the app stored or showed, and which requests the server logged.
// A refusal counts only if the other server's log is empty too. Each test starts its own servers,
// so the request counts begin at zero.
class TstServe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void configurationsPass_data();
    void configurationsPass();
    void recordingAndNextPage_data();
    void recordingAndNextPage();
    void newsFeed_data();
    void newsFeed();
    void dataUpdate_data();
    void dataUpdate();
    void badCertificateFails_data();
    void badCertificateFails();
    void redirectToAnotherHostRefused();
    void redirectOnTheSameHostFollowed();
    void redirectToPlainHttpRefused();
    void cacheAsksOriginOnce();

private:
    // The origin over plain HTTP, or over TLS with one of the test's certificates.
    std::unique_ptr<NginxProcess> origin(const QString& certificate);
    // The app started against the given addresses, on its home screen.
    bool startApp(const QString& update, const QString& recordings);

    // Made once in initTestCase() and shared by all tests, unlike m_fix, which a test creates when
    // it needs the app and cleanup() discards.
    TestPki m_pki;
    std::unique_ptr<AudioFixture> m_fix;
};

void TstServe::initTestCase() {
    QVERIFY2(!nginxBinary().isEmpty(), "nginx is missing: scripts/deps.sh installs it");
    QVERIFY2(QFile::exists(QStringLiteral(MIRVALE_CONTENT_DIR) + NEWS_PATH),
             "generate the content folder first: tools/content/gen-content.sh build/content");
    QVERIFY(m_pki.make());
    // The test's authority is trusted in this process only: the app itself keeps the system's
    // store, and nothing here turns any check off.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Only "ca" is added. "rogue" stays unknown, and that is what makes the "untrusted"
    // certificate fail. The default configuration applies to connections made after it is set, so
    // this has to happen before any test starts the app.
    tls.addCaCertificates(QSslCertificate::fromPath(m_pki.cert(QStringLiteral("ca"))));
    QSslConfiguration::setDefaultConfiguration(tls);
}

void TstServe::cleanup() {
    // Runs after failed tests as well, so neither pointer can be relied on: configurationsPass()
    // and cacheAsksOriginOnce() leave m_fix null, and a test may stop before there is a player.
    if (m_fix && m_fix->run.player())
        m_fix->player().destroy();
    m_fix.reset();
}

// An empty certificate name means plain HTTP. The server is returned unstarted: the caller must
// call start() and check its result before asking for addresses.
std::unique_ptr<NginxProcess> TstServe::origin(const QString& certificate) {
    auto server = std::make_unique<NginxProcess>();
    if (!certificate.isEmpty())
        server->setTls(m_pki.cert(certificate), m_pki.key(certificate));
    return server;
}

// The order matters: the addresses go into storage before the app starts and reads them, and the
// zero durations are set before the first screen appears. False means that the app did not start
// or that the home screen was not live within 10 s.
bool TstServe::startApp(const QString& update, const QString& recordings) {
    m_fix = std::make_unique<AudioFixture>();
    writeUrls(m_fix->run.storage(), update, recordings);
    AppHarness::current().durations().home = 0;
    AppHarness::current().durations().reading = 0;
    if (!m_fix->run.start())
        return false;
    // English is set here because tests compare the cover with "Connection Failed". A test that
    // wants another language has to change it after this call, as badCertificateFails() does.
    AppHarness::current().settings().language = QStringLiteral("en");
    AppHarness::current().settings().textLanguage = QStringLiteral("ar");
    AppHarness::current().settings().reciter = QStringLiteral("1");
    return QTest::qWaitFor(
        [this] {
            // The cast gives null while there is no screen or a different one, and the wait goes
            // on. qWaitFor() keeps processing events between two looks, so the app can move on
            // meanwhile.
            auto* home = qobject_cast<Home::HomeScreen*>(m_fix->run.screen());
            return home && home->isLive();
        },
        10000);
}

void TstServe::configurationsPass_data() {
    // The kind travels as an int, a type the test table already knows, and is cast back in the
    // test.
    QTest::addColumn<int>("kind");
    QTest::addRow("origin") << int(NginxProcess::Origin);
    QTest::addRow("cache") << int(NginxProcess::Cache);
}

void TstServe::configurationsPass() {
    QFETCH(int, kind);
    NginxProcess server(NginxProcess::Kind(kind), QDir::tempPath());
    NginxProcess origin;
    // The result is not looked at here, as the "origin" row already tests that configuration.
    origin.check(); // gives it ports, for the cache's origin
    server.setOrigin(origin);
    // An empty answer means that nginx accepted the configuration; otherwise the text is its
    // complaint, shown as the failure message.
    const QString said = server.check();
    QVERIFY2(said.isEmpty(), qPrintable(said));
}

void TstServe::recordingAndNextPage_data() {
    QTest::addColumn<QString>("certificate");
    QTest::addRow("http") << QString();
    QTest::addRow("https") << QStringLiteral("good");
}

void TstServe::recordingAndNextPage() {
    QFETCH(QString, certificate);
    auto server = origin(certificate);
    QVERIFY(server->start());
    QVERIFY(startApp(server->updateUrl(QString()), server->recordingsUrl(QString())));
    // Set before the page is entered and its button tapped, since the second half of the test
    // relies on this mode fetching the following page.
    AppHarness::current().settings().audioMode = QStringLiteral("con");
    QVERIFY(m_fix->enter(2, 3));
    m_fix->tap(QStringLiteral("btnAud"));

    // The page's recording, then the next page's fetched while it plays.
    const QByteArray page = fileBytes(server->root() + recording(2, 3));
    const QByteArray next = fileBytes(server->root() + recording(2, 4));
    // Without this the comparisons below could pass for nothing: a missing source file would equal
    // a missing download, and two identical recordings would not show which page was stored where.
    QVERIFY(!page.isEmpty() && !next.isEmpty() && page != next);
    QTRY_COMPARE_WITH_TIMEOUT(fileBytes(StorageFiles::s1()), page, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(fileBytes(StorageFiles::s2()), next, 15000);
    QVERIFY(m_fix->cover() != QLatin1String("Connection Failed"));
    // Exactly one request for each page: neither is fetched twice, not even when the next page is
    // prepared during playback.
    QCOMPARE(asked(*server, recording(2, 3)), 1);
    QCOMPARE(asked(*server, recording(2, 4)), 1);
}

void TstServe::newsFeed_data() {
    recordingAndNextPage_data();
}

void TstServe::newsFeed() {
    QFETCH(QString, certificate);
    auto server = origin(certificate);
    QVERIFY(server->start());
    QVERIFY(startApp(server->updateUrl(QString()), server->recordingsUrl(QString())));
    NewsFeed& news = m_fix->run.services().news();
    // The single request counted at the end is this one, so the test also fails if the home screen
    // asks for the news by itself.
    news.download();
    QTRY_VERIFY_WITH_TIMEOUT(!news.downloading(), 15000);
    QVERIFY(news.shouldShow());
    QVERIFY(news.newsText().contains(QStringLiteral("www.example.org/mirvale")));
    QCOMPARE(asked(*server, NEWS_PATH), 1);
}

void TstServe::dataUpdate_data() {
    recordingAndNextPage_data();
}

void TstServe::dataUpdate() {
    QFETCH(QString, certificate);
    auto server = origin(certificate);
    QVERIFY(server->start());
    QVERIFY(startApp(server->updateUrl(QString()), server->recordingsUrl(QString())));
    // No update is requested here; starting the app is enough. The log reads "0@1" after a
    // successful check and "0@0" in the tests where the check fails.
    TempStorage& storage = m_fix->run.storage();
    // The home screen's own check of the run.
    QTRY_COMPARE_WITH_TIMEOUT(storage.read(StorageFiles::UPD_LOG), QByteArray("0@1"), 15000);
    // The archive is compared only after the check has ended, so that it is not read while still
    // being worked on.
    QTRY_VERIFY(!m_fix->run.services().updater().checking());
    QCOMPARE(storage.read(QStringLiteral("MV4_0/upd/dta.zip")),
             fileBytes(server->root() + UPD_PATH + QStringLiteral("dta.zip")));
    QCOMPARE(asked(*server, UPD_PATH + QStringLiteral("num.txt")), 1);
    QCOMPARE(asked(*server, UPD_PATH + QStringLiteral("dta.zip")), 1);
}

void TstServe::badCertificateFails_data() {
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("lng");
    QTest::addColumn<QString>("failed");
    // Three certificates in two languages make six rows. The expected text is the cover's message
    // in the row's language.
    for (const char* name : {"untrusted", "expired", "wrongname"}) {
        QTest::addRow("%s, English", name) << name << "en"
                                           << "Connection Failed";
        QTest::addRow("%s, Persian", name) << name << "fa"
                                           << "اتصال ناموفق";
    }
}

void TstServe::badCertificateFails() {
    QFETCH(QString, certificate);
    QFETCH(QString, lng);
    QFETCH(QString, failed);
    auto server = origin(certificate);
    QVERIFY(server->start());
    // Announced before startApp(), because the update check begins as the home screen comes up. An
    // announced message that never arrives fails the test, so this also proves that the failure
    // was an SSL one. The recording needs its own announcement further down.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^onError: .*SSL")));
    QVERIFY(startApp(server->updateUrl(QString()), server->recordingsUrl(QString())));
    TempStorage& storage = m_fix->run.storage();
    AppHarness::current().settings().language = lng;

    // The update check fails: nothing fetched, nothing recorded.
    QTRY_VERIFY_WITH_TIMEOUT(m_fix->run.services().updater().tried() &&
                                 !m_fix->run.services().updater().checking(),
                             15000);
    // tried() was needed in the wait above because checking() is also false before the check has
    // begun; without it these lines could run too early and pass.
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("0@0"));
    QVERIFY(!QFile::exists(storage.path(StorageFiles::UPD_NUM)));

    // The recording fails as any lost connection does.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^onError: .*SSL")));
    QVERIFY(m_fix->enter(2, 3));
    m_fix->tap(QStringLiteral("btnAud"));
    QTRY_COMPARE_WITH_TIMEOUT(m_fix->cover(), failed, 15000);
    QVERIFY(fileBytes(StorageFiles::s1()).isEmpty());

    // And the news is not offered.
    NewsFeed& news = m_fix->run.services().news();
    news.download();
    QTRY_VERIFY_WITH_TIMEOUT(!news.downloading(), 15000);
    QVERIFY(!news.shouldShow());
    // The handshake failed every time: no request reached the server.
    QCOMPARE(server->requests(), QStringList());
}

void TstServe::redirectToAnotherHostRefused() {
    // A server of somebody else's with a newer set and its archive.
    QTemporaryDir elsewhere;
    // QFile::copy() does not create folders, so the path has to exist first. The archive is a real
    // one: if the app did follow the redirect, it would find a complete update and the checks
    // below would notice.
    QDir().mkpath(elsewhere.path() + UPD_PATH);
    QFile::copy(QStringLiteral(MIRVALE_CONTENT_DIR) + UPD_PATH + QStringLiteral("dta.zip"),
                elsewhere.path() + UPD_PATH + QStringLiteral("dta.zip"));
    QFile num(elsewhere.path() + UPD_PATH + QStringLiteral("num.txt"));
    QVERIFY(num.open(QIODevice::WriteOnly));
    num.write("9\n");
    num.close();
    NginxProcess other(NginxProcess::Origin, elsewhere.path());
    QVERIFY(other.start());

    // The update server sends the set number over there.
    NginxProcess server;
    // NginxProcess fills in @PORT@, and extraPort() tells which port it was. $request_uri holds
    // the path and query as the client sent them, so a request for num.txt is sent to the same
    // path on the other server.
    server.setExtraHttp(QStringLiteral("server { listen 127.0.0.1:@PORT@; "
                                       "location / { return 302 %1$request_uri; } }\n")
                            .arg(other.updateUrl(QString())));
    QVERIFY(server.start());
    const QString redirector = QStringLiteral("http://127.0.0.1:%1").arg(server.extraPort());
    // The address is escaped because its dots would match any character in a pattern. The pattern
    // has no end mark, so the file name and query may follow the folder.
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral("^onError: redirect refused: ") +
                                            QRegularExpression::escape(other.updateUrl(UPD_PATH))));
    QVERIFY(startApp(redirector, server.recordingsUrl(QString())));
    TempStorage& storage = m_fix->run.storage();
    QTRY_VERIFY_WITH_TIMEOUT(m_fix->run.services().updater().tried() &&
                                 !m_fix->run.services().updater().checking(),
                             15000);
    QCOMPARE(storage.read(StorageFiles::UPD_LOG), QByteArray("0@0"));
    QVERIFY(!QFile::exists(storage.path(QStringLiteral("MV4_0/upd/dta.zip"))));
    // The refusal must come before any connection is used: the other server has not seen a single
    // request.
    QCOMPARE(other.requests(), QStringList());
}

void TstServe::redirectOnTheSameHostFollowed() {
    // An update folder that moved on the same server is followed there.
    NginxProcess server;
    // A request for /moved/num.txt is answered with a redirect to /upd/mirvale/ver40/num.txt on
    // this same server and port. The root is given so that this extra server can also deliver the
    // file it points to.
    server.setExtraHttp(
        QStringLiteral("server { listen 127.0.0.1:@PORT@; root %1; "
                       "location /moved/ { rewrite ^/moved/(.*)$ %2$1 redirect; } }\n")
            .arg(server.root(), UPD_PATH));
    QVERIFY(server.start());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.extraPort());
    m_fix = std::make_unique<AudioFixture>();
    QString xml = QString::fromUtf8(fileBytes(QStringLiteral(MIRVALE_APP_DIR "/dta/urls.xml")));
    // writeUrls() replaces only the host part, but here the folder changes as well, so the longer
    // address is replaced directly. The recordings keep their shipped address, as none is played.
    xml.replace(QStringLiteral("http://127.0.0.1:47311/upd/mirvale/ver40/"),
                base + QStringLiteral("/moved/"));
    m_fix->run.storage().write(QStringLiteral("MV4_0/dta/urls.xml"), xml.toUtf8());
    AppHarness::current().durations().home = 0;
    QVERIFY(m_fix->run.start());
    TempStorage& storage = m_fix->run.storage();
    QTRY_COMPARE_WITH_TIMEOUT(storage.read(StorageFiles::UPD_LOG), QByteArray("0@1"), 15000);
    QTRY_VERIFY(!m_fix->run.services().updater().checking());
    QCOMPARE(storage.read(QStringLiteral("MV4_0/upd/dta.zip")),
             fileBytes(server.root() + UPD_PATH + QStringLiteral("dta.zip")));
}

void TstServe::redirectToPlainHttpRefused() {
    // The recordings over TLS send the page to a plain HTTP address of their own.
    NginxProcess plain;
    // This server holds the real recordings, so a redirect that was followed would succeed and
    // show up in its log and in storage.
    QVERIFY(plain.start());
    NginxProcess server;
    server.setTls(m_pki.cert(QStringLiteral("good")), m_pki.key(QStringLiteral("good")));
    // The redirecting server uses the good certificate, so the handshake succeeds and the app
    // really receives the redirect. A failure there would hide what is being tested.
    server.setExtraHttp(QStringLiteral("server { listen 127.0.0.1:@PORT@ ssl; "
                                       "ssl_certificate %1; ssl_certificate_key %2; "
                                       "location / { return 302 %3$request_uri; } }\n")
                            .arg(m_pki.cert(QStringLiteral("good")),
                                 m_pki.key(QStringLiteral("good")),
                                 plain.recordingsUrl(QString())));
    QVERIFY(server.start());
    const QString redirector = QStringLiteral("https://127.0.0.1:%1").arg(server.extraPort());
    // Only the recordings go through the redirecting server. Updates use the normal TLS address,
    // so the check at startup does not meet the redirect.
    QVERIFY(startApp(server.updateUrl(QString()), redirector));
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral("^onError: redirect refused: http://")));
    QVERIFY(m_fix->enter(2, 3));
    m_fix->tap(QStringLiteral("btnAud"));
    QTRY_COMPARE_WITH_TIMEOUT(m_fix->cover(), QStringLiteral("Connection Failed"), 15000);
    QVERIFY(fileBytes(StorageFiles::s1()).isEmpty());
    QCOMPARE(asked(plain, recording(2, 3)), 0);
}

void TstServe::cacheAsksOriginOnce() {
    NginxProcess server;
    QVERIFY(server.start());
    NginxProcess cache(NginxProcess::Cache);
    // The origin is already running, so its ports are known when the cache is told where to find
    // it.
    cache.setOrigin(server);
    QVERIFY(cache.start());

    // The same page with every number the app may add: one copy, asked of the origin once.
    const QString page = recording(2, 3);
    const QByteArray bytes = fileBytes(server.root() + page);
    // 101 to 200 gives 100 different queries for one file. If the query were part of the cache's
    // key, each would be a new entry and the origin would see 100 requests instead of one.
    for (int n = 101; n <= 200; ++n) {
        const Fetched got = fetch(cache.recordingsUrl(page + QStringLiteral("?%1").arg(n)));
        QVERIFY2(got.ok, qPrintable(got.error));
        QCOMPARE(got.body, bytes);
    }
    QCOMPARE(asked(cache, page), 100);
    QCOMPARE(asked(server, page), 1);

    // The set number and the news pass through every time.
    for (int n = 1; n <= 100; ++n) {
        QVERIFY(fetch(cache.updateUrl(UPD_PATH + QStringLiteral("num.txt?%1").arg(n))).ok);
        // The news is asked only in the first ten rounds, hence 10 requests at the origin against
        // 100 for the set number. Equal counts on both sides mean that no answer came from the
        // cache.
        if (n <= 10)
            QVERIFY(fetch(cache.updateUrl(NEWS_PATH + QStringLiteral("?%1").arg(n))).ok);
    }
    QCOMPARE(asked(server, UPD_PATH + QStringLiteral("num.txt")), 100);
    QCOMPARE(asked(server, NEWS_PATH), 10);

    // The archive is kept too, whatever the number.
    const QString zip = UPD_PATH + QStringLiteral("dta.zip");
    const Fetched first = fetch(cache.updateUrl(zip + QStringLiteral("?1")));
    const Fetched second = fetch(cache.updateUrl(zip + QStringLiteral("?2")));
    QVERIFY(first.ok && second.ok);
    QCOMPARE(second.body, fileBytes(server.root() + zip));
    QVERIFY(asked(server, zip) >= 1);

    // An error of the origin passes through and is never kept.
    const QString missing = QStringLiteral("/Audio-quran/_qaari9/002/Page002.mp3");
    // The reciter folder does not exist in the content, so the origin answers 404. The cache has
    // to hand on that status unchanged, and three requests must reach the origin three times: a
    // kept error would hide a recording added later.
    for (int n = 1; n <= 3; ++n) {
        const Fetched got = fetch(cache.recordingsUrl(missing + QStringLiteral("?%1").arg(n)));
        QVERIFY(!got.ok);
        QCOMPARE(got.status, 404);
    }
    // nginx writes its access log once an answer has gone, so the last line may come late.
    QTRY_COMPARE(asked(server, missing), 3);
}

QTEST_MAIN(TstServe)
#include "tst_serve.moc"
