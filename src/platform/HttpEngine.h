#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

// One HTTP GET on the network stack, as the I/O module provides it (see IoModule). Callbacks
// run on the thread that started the request; a callback may delete the engine.
class HttpEngine {
public:
    virtual ~HttpEngine() = default;

    // Starts a GET, without the cache. timeoutMs: the longest wait for the connection or for
    // the next bytes.
    virtual void get(const QString& url, int timeoutMs) = 0;
    // Lets go of the request, aborting it while it runs; nothing more is reported.
    virtual void close() = 0;

    // The bytes that came since the last call.
    virtual QByteArray readAll() = 0;
    // The length the server announced, or -1 when it gave none.
    virtual qint64 announcedLength() const = 0;
    virtual int status() const = 0;
    // Why the request failed on the network (time-out, refused, cut off); empty when it did not.
    virtual QString errorText() const = 0;

    // A header sent with the next get() (a byte range, say); an empty value takes it away.
    virtual void setRequestHeader(const QByteArray& name, const QByteArray& value) {
        Q_UNUSED(name);
        Q_UNUSED(value);
    }
    // A header of the response, once its headers have come; empty when it has none.
    virtual QByteArray responseHeader(const QByteArray& name) const {
        Q_UNUSED(name);
        return QByteArray();
    }

    std::function<void()> onReadyRead;
    std::function<void()> onFinished;
    // Asked before each redirect is followed, with the address it leads to; false refuses it
    // and ends the request as a failure. Unset: no redirect is followed.
    std::function<bool(const QString& target)> onRedirect;
};
