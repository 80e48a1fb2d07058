#include "platform/HttpGet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

HttpGet::HttpGet(QObject* parent)
    : QObject(parent) {}

HttpGet::~HttpGet() {
    close();
}

QNetworkAccessManager* HttpGet::manager() {
    static QNetworkAccessManager* nam = new QNetworkAccessManager();
    return nam;
}

void HttpGet::get(const QString& url, int timeoutMs) {
    close();
    m_body.clear();
    m_error.clear();
    m_status = 0;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    m_reply = manager()->get(request);
    // Counted from the bytes as they come: the network layer's own progress reports are sparse.
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        m_body += m_reply->readAll();
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 total = length.isValid() ? length.toLongLong() : -1;
        if (m_maxBytes > 0 && (m_body.size() > m_maxBytes || total > m_maxBytes)) {
            close();
            m_body.clear();
            m_error = QStringLiteral("the response is over the limit of %1 bytes").arg(m_maxBytes);
            emit finished(false);
            return;
        }
        emit progress(m_body.size(), total);
    });
    connect(m_reply, &QNetworkReply::finished, this, &HttpGet::onFinished);
}

void HttpGet::close() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void HttpGet::onFinished() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (reply->isOpen())
        m_body += reply->readAll();
    if (reply->error() != QNetworkReply::NoError)
        m_error = reply->errorString();
    else if (m_status < 200 || m_status > 299)
        m_error = QStringLiteral("HTTP status %1").arg(m_status);
    else if (announced > 0 && m_body.size() < announced)
        m_error = QStringLiteral("%1 of %2 bytes").arg(m_body.size()).arg(announced);
    if (!m_error.isEmpty())
        m_body.clear();
    emit finished(m_error.isEmpty());
}
