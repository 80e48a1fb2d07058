#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;

// Misbehaviour applied to the responses for paths that start with `prefix`.
struct Fault {
    QString prefix;         // empty: every path outside /_control
    int delayMs = 0;        // wait before the headers
    qint64 stallBytes = -1; // send this much of the body, then pause
    int stallMs = -1;       // length of that pause; -1 pauses until the client gives up
    qint64 dropBytes = -1;  // close the connection after this much of the body
    int status = 0;         // answer with this status and a short body
    bool noLength = false;  // no Content-Length; the close ends the body
    qint64 size = -1;       // body of exactly this many bytes, cut or padded with zeros
    qint64 rate = 0;        // body at most this many bytes a second, as a slow network gives it
    bool chunked = false;   // chunked transfer coding, no Content-Length
    bool endless = false;   // the body never ends: the file again and again, or zeros
    qint64 huge = -1;       // body of this many bytes, made as it is sent: the file repeated
    QByteArray type;        // this Content-Type instead of the file's
    QByteArray body;        // "html": an HTML page in place of the file
    bool noRange = false;   // Range headers ignored: always the whole body with 200

    // "delay=500,status=404" or, in a query, "delay=500&status=404"; false on a bad key or value.
    bool set(const QString& key, const QString& value);
};

// Serves the files below a root folder over HTTP/1.1 on loopback, with fault switches that the
// command line or the /_control endpoint sets.
class ContentServer : public QObject {
    Q_OBJECT
public:
    explicit ContentServer(const QString& root, QObject* parent = nullptr);

    // Returns the port actually bound (useful with 0), or 0 on failure.
    quint16 listen(quint16 port);
    QString errorString() const { return m_error; }

    // "PREFIX:key=value,key=value"; a spec without ':' applies to every path.
    bool addFault(const QString& spec);
    void setFault(const Fault& fault);
    void clearFaults() { m_faults.clear(); }
    // The fault with the longest prefix that matches `path`, or nullptr.
    const Fault* faultFor(const QString& path) const;

    const QString& root() const { return m_root; }
    void logRequest(const QByteArray& line);
    void setVerbose(bool verbose) { m_verbose = verbose; }
    const QList<QByteArray>& log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    void onNewConnection(QTcpServer* server);

    QString m_root;
    QString m_error;
    QList<Fault> m_faults;
    QList<QByteArray> m_log;
    bool m_verbose = false;
};
