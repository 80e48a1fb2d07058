#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class HttpEngine;
class QTimer;

// One HTTP GET as a byte stream with progress. Every end is reported once through `finished`:
// an HTTP error status, a connection that ends before the announced length, no bytes for the
// time-out, a body over the byte bound (counted as the bytes come, whatever the headers say) or
// a transfer that outlasts the deadline are failures, never a body.
class HttpGet : public QObject {
    Q_OBJECT
public:
    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // timeoutMs: the longest wait for the connection or for the next bytes.
    void get(const QString& url, int timeoutMs);
    // Every stream has these bounds unless it is given tighter or wider ones.
    static constexpr qint64 DEFAULT_MAX_BYTES = 64LL << 20;
    static constexpr int DEFAULT_DEADLINE_MS = 10 * 60 * 1000;

    // A body, or an announced length, over this many bytes ends the stream as a failure.
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    // The longest the whole transfer may take, however steadily the bytes come.
    void setDeadline(int ms) { m_deadlineMs = ms; }
    // Redirects are followed only to the scheme, host and port of the address asked for.
    // Whatever this says, a redirect from https to http is refused.
    void setSameOrigin(bool only) { m_sameOrigin = only; }
    // Closes the stream; nothing more is reported.
    void close();
    // Closes every stream of the run, as the app quits.
    static void closeAll();
    bool isRunning() const { return m_running; }
    QByteArray body() const { return m_body; }
    QString errorText() const { return m_error; }
    int status() const { return m_status; }

signals:
    void progress(qint64 received, qint64 total); // total -1 when the server gives none
    void finished(bool ok);

private:
    void onReadyRead();
    void onFinished();
    void fail(const QString& error);
    bool allowRedirect(const QString& target);

    std::unique_ptr<HttpEngine> m_engine;
    bool m_running = false;
    int m_run = 0; // counts the streams, so that a late report of a closed one is dropped
    QByteArray m_body;
    QString m_error;
    int m_status = 0;
    qint64 m_maxBytes = DEFAULT_MAX_BYTES;
    int m_deadlineMs = DEFAULT_DEADLINE_MS;
    QTimer* m_deadline = nullptr;
    bool m_sameOrigin = false;
    QUrl m_origin; // the address asked for
    QUrl m_at;     // where the last redirect led
};
