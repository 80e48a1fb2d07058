/*
 * Runs the content server as a child process and talks to it over HTTP. start() lets the server
 * pick its port and reads it from the server's standard output; url() and installUrls() depend on
 * that port, so they are of use only afterwards. Faults, the reset and the request log all go
 * through control(), which blocks in a local event loop until the reply or a timeout.
 */
#include "ContentServerProcess.h"

#include "TestSupport.h"

#include <csignal>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <QUrlQuery>
#include <sys/prctl.h>

ContentServerProcess::ContentServerProcess(const QString& root)
    : m_root(root.isEmpty() ? QStringLiteral(MIRVALE_CONTENT_DIR) : root) {}

ContentServerProcess::~ContentServerProcess() {
    stop();
}

bool ContentServerProcess::start() {
    const QString exe = QStringLiteral(MIRVALE_BIN_DIR "/mirvale-content-server");
    m_process.setProgram(exe);
    m_process.setArguments(
        {QStringLiteral("--root"), m_root, QStringLiteral("--port"), QStringLiteral("0")});
    // Standard output is parsed for the port, so error text is kept apart and saved for the
    // warning below.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // The server ends with the test, also when the test dies before it could stop it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start();
    // This shows only that the process runs; the loop below waits until it listens.
    if (!m_process.waitForStarted(5000)) {
        qWarning("content server did not start: %s", qPrintable(m_process.errorString()));
        return false;
    }
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    static const QRegularExpression listening(QStringLiteral("LISTENING (\\d+)"));
    // Waiting in slices of 200 ms lets the state check end the loop soon after a server exits,
    // instead of at the full ten seconds.
    while (clock.elapsed() < 10000) {
        m_process.waitForReadyRead(200);
        out += m_process.readAllStandardOutput();
        const auto m = listening.match(QString::fromLatin1(out));
        if (m.hasMatch()) {
            m_port = m.captured(1).toInt();
            return true;
        }
        if (m_process.state() != QProcess::Running)
            break;
    }
    qWarning("content server did not listen: %s", m_process.readAllStandardError().constData());
    return false;
}

void ContentServerProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A polite request first; a server still running after three seconds is killed, and the second
    // wait collects it.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString ContentServerProcess::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QByteArray ContentServerProcess::control(const QString& pathAndQuery, bool* ok) {
    QNetworkAccessManager nam;
    QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(url(pathAndQuery))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Ends the loop if no reply comes. With the loop as context, the timer cannot fire into it
    // once it is destroyed.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // After a timeout the error is still NoError, so only isFinished() tells that case from a
    // success.
    const bool good = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    if (ok)
        *ok = good;
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
}

bool ContentServerProcess::setFault(const QString& prefix, const QString& query) {
    bool ok = false;
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("path"), prefix);
    // Only the prefix is encoded here. The query is appended as given, so it must already be
    // valid: "stall=4096" ends up as a parameter of its own after the path.
    control(QStringLiteral("/_control/fault?") + q.toString(QUrl::FullyEncoded) + QLatin1Char('&') +
                query,
            &ok);
    return ok;
}

bool ContentServerProcess::reset() {
    bool ok = false;
    control(QStringLiteral("/_control/reset"), &ok);
    return ok;
}

QStringList ContentServerProcess::log() {
    const QString text = QString::fromUtf8(control(QStringLiteral("/_control/log")));
    // Empty parts are dropped, so a closing line break adds no entry and an empty body gives an
    // empty list.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool ContentServerProcess::clearLog() {
    bool ok = false;
    control(QStringLiteral("/_control/clearlog"), &ok);
    return ok;
}

void ContentServerProcess::installUrls(const TempStorage& storage) const {
    QFile shipped(QStringLiteral(MIRVALE_APP_DIR "/dta/urls.xml"));
    if (!shipped.open(QIODevice::ReadOnly))
        qFatal("shipped urls.xml missing");
    QString xml = QString::fromUtf8(shipped.readAll());
    // Matches the loopback address with whatever port was shipped; the path after it is kept.
    static const QRegularExpression port(QStringLiteral("http://127\\.0\\.0\\.1:\\d+"));
    xml.replace(port, QStringLiteral("http://127.0.0.1:%1").arg(m_port));
    storage.write(QStringLiteral("MV4_0/dta/urls.xml"), xml.toUtf8());
}
