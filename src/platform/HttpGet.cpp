/*
 * Gathers a response in memory and settles it as one success or failure. get() arms the engine's
 * callbacks and the deadline timer; onReadyRead() collects bytes and enforces the size bound,
 * while onFinished() judges the status and length. Breaches of a bound go through fail(), and
 * m_running is cleared before finished() is emitted. A shared set of live objects lets closeAll()
 * reach them.
 */
#include "platform/HttpGet.h"

#include "platform/HttpEngine.h"
#include "platform/IoModule.h"

#include <QSet>
#include <QTimer>

namespace {
// No lock guards this set, so the objects must be created, destroyed and closed on one thread.
QSet<HttpGet*>& all() {
    static QSet<HttpGet*> gets;
    return gets;
}
} // namespace

HttpGet::HttpGet(QObject* parent)
    : QObject(parent) {
    all().insert(this);
}

HttpGet::~HttpGet() {
    all().remove(this);
    close();
}

void HttpGet::closeAll() {
    // Iterating directly relies on close() emitting nothing: no slot runs that could delete an
    // object and change the set.
    for (HttpGet* get : std::as_const(all()))
        get->close();
}

void HttpGet::get(const QString& url, int timeoutMs) {
    close();
    m_body.clear();
    m_error.clear();
    m_status = 0;
    m_running = true;
    if (!m_engine) {
        if (const IoModule::Factories* io = IoModule::factories(IoModule::Net))
            m_engine.reset(io->http());
    }
    if (!m_engine) {
        // Reported as a network failure is, after the call.
        m_error = QStringLiteral("no network: ") + IoModule::error(IoModule::Net);
        // The captured number ties the report to its own call: queued in run 1, it is dropped once
        // close() or another get() has made m_run 2.
        QTimer::singleShot(0, this, [this, run = m_run] {
            if (run != m_run || !m_running)
                return;
            m_running = false;
            emit finished(false);
        });
        return;
    }
    m_engine->onReadyRead = [this] { onReadyRead(); };
    m_engine->onFinished = [this] { onFinished(); };
    m_engine->onRedirect = [this](const QString& target) { return allowRedirect(target); };
    m_origin = m_at = QUrl(url);
    // A deadline of zero or less means none. Otherwise the timer is made once and restarted by
    // each get().
    if (m_deadlineMs > 0) {
        if (!m_deadline) {
            m_deadline = new QTimer(this);
            m_deadline->setSingleShot(true);
            connect(m_deadline, &QTimer::timeout, this, [this] {
                if (m_running)
                    fail(QStringLiteral("the transfer outlasted its deadline of %1 ms")
                             .arg(m_deadlineMs));
            });
        }
        m_deadline->start(m_deadlineMs);
    }
    m_engine->get(url, timeoutMs);
}

void HttpGet::close() {
    ++m_run;
    m_running = false;
    if (m_deadline)
        m_deadline->stop();
    if (m_engine)
        m_engine->close();
}

namespace {
int portOf(const QUrl& url) {
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}
} // namespace

bool HttpGet::allowRedirect(const QString& target) {
    // A relative target such as "/b" is resolved against the last hop, not the first address.
    const QUrl to = m_at.resolved(QUrl(target));
    const bool downgrade =
        m_at.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
    // Compared with the first address, so a chain of redirects cannot drift away step by step.
    const bool elsewhere = to.scheme() != m_origin.scheme() || to.host() != m_origin.host() ||
                           portOf(to) != portOf(m_origin);
    if (downgrade || (m_sameOrigin && elsewhere))
        return false;
    m_at = to;
    return true;
}

void HttpGet::onReadyRead() {
    // Counted from the bytes as they come: the network layer's own progress reports are sparse.
    m_body += m_engine->readAll();
    const qint64 total = m_engine->announcedLength();
    // An announced length over the bound fails at the first bytes, without waiting for the rest;
    // an unknown length of -1 never trips it.
    if (m_maxBytes > 0 && (m_body.size() > m_maxBytes || total > m_maxBytes)) {
        fail(QStringLiteral("the response is over the limit of %1 bytes").arg(m_maxBytes));
        return;
    }
    emit progress(m_body.size(), total);
}

void HttpGet::fail(const QString& error) {
    close();
    m_body.clear();
    m_body.squeeze();
    m_error = error;
    emit finished(false);
}

void HttpGet::onFinished() {
    if (!m_running)
        return;
    m_running = false;
    if (m_deadline)
        m_deadline->stop();
    m_status = m_engine->status();
    const qint64 announced = m_engine->announcedLength();
    // Takes bytes that no ready-read callback has collected, before the length is compared and the
    // engine closed.
    m_body += m_engine->readAll();
    const QString failure = m_engine->errorText();
    m_engine->close();
    // A network failure outranks the status, and the status outranks the length. A 200 with 700 of
    // 1000 announced bytes fails; lengths of 0 and -1 are not compared.
    if (!failure.isEmpty())
        m_error = failure;
    else if (m_status < 200 || m_status > 299)
        m_error = QStringLiteral("HTTP status %1").arg(m_status);
    else if (announced > 0 && m_body.size() < announced)
        m_error = QStringLiteral("%1 of %2 bytes").arg(m_body.size()).arg(announced);
    if (!m_error.isEmpty())
        m_body.clear();
    emit finished(m_error.isEmpty());
}
