/*
 * Runs a private nginx for a test: writes its configuration into a temporary prefix, starts the
 * binary, and reads the access log back. start() and check() both go through writeConfig(), which
 * picks the loopback ports on first use and rebuilds the files from the members each time, so what
 * the setters store takes effect at the next of these calls. URLs and a cache's origin are built
 * from those port numbers, so updateUrl(), recordingsUrl(), installUrls() and setOrigin() are
 * useful only once the server concerned has had its configuration written.
 */
#include "NginxProcess.h"

#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

namespace {
// Binds port 0 so that the kernel picks an unused port, and reads its number back. The probe
// closes when it goes out of scope, leaving the port for nginx to bind; 0 means that no port could
// be had.
int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool writeText(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

bool listens(int port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    return socket.waitForConnected(200);
}
} // namespace

QString nginxBinary() {
    QString exe = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    if (exe.isEmpty())
        exe =
            QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin")});
    return exe;
}

NginxProcess::NginxProcess(Kind kind, const QString& root)
    : m_kind(kind)
    , m_root(root.isEmpty() ? QStringLiteral(MIRVALE_CONTENT_DIR) : root) {}

// Runs before the members are destroyed, so nginx is stopped before its temporary prefix is
// removed.
NginxProcess::~NginxProcess() {
    stop();
}

void NginxProcess::setTls(const QString& certificate, const QString& key) {
    m_certificate = certificate;
    m_key = key;
}

// Copies the port numbers as they are now, so the origin must have picked its ports already;
// otherwise the cache's upstream blocks get port 0.
void NginxProcess::setOrigin(const NginxProcess& origin) {
    m_originUpdate = origin.updatePort();
    m_originRecordings = origin.recordingsPort();
}

QString NginxProcess::confDir() const {
    return m_prefix.path() + QStringLiteral("/conf");
}

QString NginxProcess::mainFile() const {
    return m_kind == Origin ? QStringLiteral("nginx.conf") : QStringLiteral("nginx-cache.conf");
}

QString NginxProcess::scheme() const {
    return m_certificate.isEmpty() ? QStringLiteral("http") : QStringLiteral("https");
}

bool NginxProcess::writeConfig() {
    // Ports are picked once and kept, so a server stopped and started again answers at the same
    // addresses.
    if (!m_updatePort) {
        m_updatePort = freePort();
        m_recordingsPort = freePort();
        m_extraPort = freePort();
    }
    const QString main = mainFile();
    const QString sub =
        m_kind == Origin ? QStringLiteral("mirvale") : QStringLiteral("mirvale-cache");
    const QString conf = confDir();
    const QString pre = m_prefix.path();
    QDir().mkpath(conf);
    QDir().mkpath(pre + QStringLiteral("/logs"));
    // QFile::copy() does not overwrite, so a second run would fail on the file left by the first.
    QFile::remove(conf + QLatin1Char('/') + main);
    if (!QFile::copy(QStringLiteral(MIRVALE_DEPLOY_DIR "/") + main, conf + QLatin1Char('/') + main))
        return false;

    const QString tls = m_certificate.isEmpty()
                            ? QString()
                            : QStringLiteral("ssl_certificate %1;\nssl_certificate_key %2;\n")
                                  .arg(m_certificate, m_key);
    const QString ssl = m_certificate.isEmpty() ? QString() : QStringLiteral(" ssl");
    // With a certificate, port 40001 yields a listen line ending in ":40001 ssl;" followed by the
    // two certificate directives; without one it ends in ":40001;".
    auto listen = [&](int port) {
        return QStringLiteral("listen 127.0.0.1:%1%2;\n").arg(port).arg(ssl) + tls;
    };
    QString http =
        QStringLiteral("access_log %1/logs/access.log;\n").arg(pre) +
        (m_kind == Origin
             ? QStringLiteral("root %1;\n").arg(m_root)
             : QStringLiteral("proxy_cache_path %1/cache levels=1:2 keys_zone=mirvale:4m "
                              "use_temp_path=off;\n"
                              "upstream mirvale_update { server 127.0.0.1:%2; keepalive 8; }\n"
                              "upstream mirvale_recordings { server 127.0.0.1:%3; keepalive 8; }\n")
                   .arg(pre)
                   .arg(m_originUpdate)
                   .arg(m_originRecordings));
    // A copy, because replace() works in place and m_extra must keep its "@PORT@" for the next
    // write.
    QString extra = m_extra;
    http += extra.replace(QStringLiteral("@PORT@"), QString::number(m_extraPort));
    return writeText(conf + QLatin1Char('/') + sub + QStringLiteral("/main.conf"),
                     QStringLiteral("%2worker_processes 2;\npid %1/logs/nginx.pid;\n"
                                    "error_log %1/logs/error.log warn;\n")
                         .arg(pre)
                         // Workers of a root master run as nobody, who cannot reach a test's
                         // private folders.
                         .arg(geteuid() == 0 ? QStringLiteral("user root;\n") : QString())) &&
           writeText(conf + QLatin1Char('/') + sub + QStringLiteral("/http.conf"), http) &&
           writeText(conf + QLatin1Char('/') + sub + QStringLiteral("/listen-update.conf"),
                     listen(m_updatePort)) &&
           writeText(conf + QLatin1Char('/') + sub + QStringLiteral("/listen-recordings.conf"),
                     listen(m_recordingsPort));
}

QString NginxProcess::check() {
    if (!writeConfig())
        return QStringLiteral("cannot write the configuration");
    const QString main = mainFile();
    QProcess p;
    // nginx reports on stderr; merging the channels lets readAll() return those messages.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(nginxBinary(),
            {QStringLiteral("-t"), QStringLiteral("-q"), QStringLiteral("-p"), m_prefix.path(),
             QStringLiteral("-e"), m_prefix.path() + QStringLiteral("/logs/error.log"),
             QStringLiteral("-c"), confDir() + QLatin1Char('/') + main});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAll()) + p.errorString();
    return QString();
}

bool NginxProcess::start() {
    const QString exe = nginxBinary();
    if (exe.isEmpty()) {
        qWarning("nginx is not installed (scripts/deps.sh installs it)");
        return false;
    }
    if (!writeConfig()) {
        qWarning("cannot write the nginx configuration");
        return false;
    }
    const QString main = mainFile();
    m_process.setProgram(exe);
    // With "daemon off;" the master stays the direct child of m_process, so terminate() in stop()
    // reaches it. -e puts the error log into the prefix even before the configuration has been
    // read.
    m_process.setArguments({QStringLiteral("-p"), m_prefix.path(), QStringLiteral("-e"),
                            m_prefix.path() + QStringLiteral("/logs/error.log"),
                            QStringLiteral("-c"), confDir() + QLatin1Char('/') + main,
                            QStringLiteral("-g"), QStringLiteral("daemon off;")});
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        qWarning("nginx did not start: %s", qPrintable(m_process.errorString()));
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // A started process need not be listening yet, so both ports are tried until they accept a
    // connection, for about ten seconds. The extra port is not waited for.
    while (clock.elapsed() < 10000) {
        if (m_process.state() != QProcess::Running)
            break;
        if (listens(m_updatePort) && listens(m_recordingsPort))
            return true;
        QThread::msleep(20);
    }
    m_process.waitForFinished(100);
    qWarning("nginx did not listen: %s", m_process.readAll().constData());
    return false;
}

void NginxProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString NginxProcess::updateUrl(const QString& path) const {
    // The path goes in last, so a percent escape in it such as %20 is not taken for a placeholder
    // by a later arg().
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme()).arg(m_updatePort).arg(path);
}

QString NginxProcess::recordingsUrl(const QString& path) const {
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme()).arg(m_recordingsPort).arg(path);
}

QStringList NginxProcess::requests() const {
    QFile f(m_prefix.path() + QStringLiteral("/logs/access.log"));
    QStringList lines;
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    // Takes the quoted request out of a log line: "GET /a?b=1 HTTP/1.1" gives GET /a?b=1. Lines
    // without such a request, like the empty piece after the last newline, are passed over.
    static const QRegularExpression request(QStringLiteral("\"([A-Z]+ [^ \"]+) HTTP/[0-9.]+\""));
    for (const QByteArray& line : f.readAll().split('\n')) {
        const auto m = request.match(QString::fromUtf8(line));
        if (m.hasMatch())
            lines << m.captured(1);
    }
    return lines;
}

void NginxProcess::installUrls(const TempStorage& storage) const {
    QFile shipped(QStringLiteral(MIRVALE_APP_DIR "/dta/urls.xml"));
    if (!shipped.open(QIODevice::ReadOnly))
        qFatal("shipped urls.xml missing");
    QString xml = QString::fromUtf8(shipped.readAll());
    static const QRegularExpression update(QStringLiteral("http://127\\.0\\.0\\.1:47311"));
    static const QRegularExpression recordings(QStringLiteral("http://127\\.0\\.0\\.1:47312"));
    // An empty path gives just scheme, host and port, so only that much of an address changes and
    // the path after it stays. The scheme is part of the match, so with TLS http turns into https
    // as well.
    xml.replace(update, updateUrl(QString()));
    xml.replace(recordings, recordingsUrl(QString()));
    storage.write(QStringLiteral("MV4_0/dta/urls.xml"), xml.toUtf8());
}
