/*
 * Runs one GET at a time: get() first closes the previous reply, and the reading calls answer from
 * the current one. Request headers stay set for later requests until replaced or set to an empty
 * value.
 */
#pragma once

#include "platform/HttpEngine.h"

#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPointer>
#include <QString>

class QNetworkReply;

// HttpEngine over Qt Network, all requests on one access manager.
class QtHttpEngine : public HttpEngine {
public:
    ~QtHttpEngine() override;

    void get(const QString& url, int timeoutMs) override;
    void close() override;
    QByteArray readAll() override;
    qint64 announcedLength() const override;
    int status() const override;
    QString errorText() const override;
    void setRequestHeader(const QByteArray& name, const QByteArray& value) override;
    QByteArray responseHeader(const QByteArray& name) const override;

private:
    QPointer<QNetworkReply> m_reply;
    // Kept so that close() can cut the callbacks before it aborts, as aborting a running reply
    // emits finished.
    QMetaObject::Connection m_readyRead;
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_redirected;
    QString m_refused; // the redirect that ended the request
    QList<QPair<QByteArray, QByteArray>> m_headers;
};
