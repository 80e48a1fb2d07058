#include "platform/io/QtHttpEngine.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {
constexpr qint64 READ_BUFFER_BYTES = 1 << 20;

QNetworkAccessManager* manager() {
    // Owned by the application object, so that its transfer thread is stopped, and its replies
    // let go, while the application is still there rather than during the process's exit.
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return nam;
}

// A callback may delete the engine and its callbacks with it: it runs from a copy.
void call(const std::function<void()>& callback) {
    if (const std::function<void()> run = callback)
        run();
}
} // namespace

QtHttpEngine::~QtHttpEngine() {
    close();
}

void QtHttpEngine::get(const QString& url, int timeoutMs) {
    close();
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Every redirect is put to the caller; Qt's own policy would follow one to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    for (const auto& header : std::as_const(m_headers))
        request.setRawHeader(header.first, header.second);
    m_refused.clear();
    m_reply = manager()->get(request);
    // The transfer waits while this much is unread: a body that comes faster than it is taken
    // (an endless one on a fast link) is then never held in full, nor queued up in events.
    m_reply->setReadBufferSize(READ_BUFFER_BYTES);
    m_redirected =
        QObject::connect(m_reply, &QNetworkReply::redirected, m_reply, [this](const QUrl& target) {
            const QString to = target.toString();
            if (onRedirect && onRedirect(to)) {
                emit m_reply->redirectAllowed();
                return;
            }
            m_refused = QStringLiteral("redirect refused: ") + to;
            m_reply->abort();
        });
    m_readyRead = QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply,
                                   [this] { call(onReadyRead); });
    m_finished =
        QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { call(onFinished); });
}

void QtHttpEngine::close() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    QObject::disconnect(m_readyRead);
    QObject::disconnect(m_finished);
    QObject::disconnect(m_redirected);
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

QByteArray QtHttpEngine::readAll() {
    return m_reply && m_reply->isOpen() ? m_reply->readAll() : QByteArray();
}

qint64 QtHttpEngine::announcedLength() const {
    if (!m_reply)
        return -1;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() ? length.toLongLong() : -1;
}

int QtHttpEngine::status() const {
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

QString QtHttpEngine::errorText() const {
    if (!m_refused.isEmpty())
        return m_refused;
    return m_reply && m_reply->error() != QNetworkReply::NoError ? m_reply->errorString()
                                                                 : QString();
}

void QtHttpEngine::setRequestHeader(const QByteArray& name, const QByteArray& value) {
    m_headers.removeIf([&](const QPair<QByteArray, QByteArray>& h) { return h.first == name; });
    if (!value.isEmpty())
        m_headers.append({name, value});
}

QByteArray QtHttpEngine::responseHeader(const QByteArray& name) const {
    return m_reply ? m_reply->rawHeader(name) : QByteArray();
}
