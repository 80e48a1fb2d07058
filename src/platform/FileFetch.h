#pragma once

#include <QFile>
#include <QObject>
#include <QString>

#include <memory>

class HttpEngine;

// One HTTP GET written straight into a file as it arrives. When the file already holds the
// start of the body (an earlier fetch was cut), only the rest is asked for with a byte range;
// a server that answers with the whole body has the file written again from its start. What has
// arrived stays in the file whatever the end, so that the next fetch can go on from there.
class FileFetch : public QObject {
    Q_OBJECT
public:
    enum class End { Whole, Cut, Refused, WriteFailed };
    Q_ENUM(End)

    explicit FileFetch(QObject* parent = nullptr);
    ~FileFetch() override;

    // Fetches `url` into the file at `path`, going on from its current length.
    void fetch(const QString& url, const QString& path, int timeoutMs);
    // Lets go of the request and the file; nothing more is reported.
    void close();
    bool isRunning() const { return m_running; }

    // Bytes in the file now, and the whole body's length (-1 while unknown).
    qint64 received() const { return m_received; }
    qint64 total() const { return m_total; }
    // The body came on from where the file stood, rather than from its start.
    bool resumed() const { return m_resumed; }
    QString errorText() const { return m_error; }

signals:
    void progress(qint64 received, qint64 total);
    // Whole: the body is in the file to its last byte. Cut: the network failed on the way, or
    // the server's last bytes did not come. Refused: an HTTP error status. WriteFailed: the file
    // took no more bytes (a full disk).
    void finished(FileFetch::End end);

private:
    bool startBody();
    void onReadyRead();
    void onFinished();
    void end(End how, const QString& why);

    std::unique_ptr<HttpEngine> m_engine;
    QFile m_file;
    bool m_running = false;
    bool m_bodyStarted = false;
    bool m_resumed = false;
    qint64 m_from = 0;
    qint64 m_received = 0;
    qint64 m_total = -1;
    QString m_error;
};
