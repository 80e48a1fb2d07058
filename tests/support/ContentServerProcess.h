#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class TempStorage;

// The project's content server as a child process on a free loopback port, serving the
// generated content folder (build/content) unless another root is given.
class ContentServerProcess {
public:
    explicit ContentServerProcess(const QString& root = QString());
    ~ContentServerProcess();

    // Starts the server and waits until it listens; false (with a warning) when it cannot.
    bool start();
    void stop();
    int port() const { return m_port; }
    QString root() const { return m_root; }
    // "http://127.0.0.1:<port>" followed by the path.
    QString url(const QString& path) const;

    // Fault for paths starting with prefix, e.g. setFault("/Audio-quran/", "stall=4096").
    bool setFault(const QString& prefix, const QString& query);
    bool reset();
    // Request targets seen since the last clearLog, query included.
    QStringList log();
    bool clearLog();

    // urls.xml of the shipped set with every address pointed at this server, installed as the
    // updated copy in the storage folder so that the app's lookup prefers it.
    void installUrls(const TempStorage& storage) const;

private:
    QByteArray control(const QString& pathAndQuery, bool* ok = nullptr);

    QString m_root;
    QProcess m_process;
    int m_port = 0;
};
