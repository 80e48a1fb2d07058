#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TempStorage;

// Debian's nginx with the project's own deploy/ configuration, on free loopback ports and with
// every path in a temporary prefix: the origin (nginx.conf) or the cache in front of an origin
// (nginx-cache.conf). Only the small files that say where it runs are written by the test.
class NginxProcess {
public:
    enum Kind { Origin, Cache };

    // root: the content folder an origin serves (build/content unless given).
    explicit NginxProcess(Kind kind = Origin, const QString& root = QString());
    ~NginxProcess();

    // Both servers over TLS with this certificate chain and key (PEM files).
    void setTls(const QString& certificate, const QString& key);
    // A cache's origin.
    void setOrigin(const NginxProcess& origin);
    // More of the http context, e.g. a server block of the test's own; "@PORT@" in it is
    // replaced by a free port of its own, given by extraPort().
    void setExtraHttp(const QString& config) { m_extra = config; }

    // Writes the configuration, starts nginx and waits until both servers listen.
    bool start();
    void stop();

    int updatePort() const { return m_updatePort; }
    int recordingsPort() const { return m_recordingsPort; }
    int extraPort() const { return m_extraPort; }
    QString scheme() const;
    // The update and news server's address of a path, and the recordings server's.
    QString updateUrl(const QString& path) const;
    QString recordingsUrl(const QString& path) const;
    QString root() const { return m_root; }

    // The request lines ("GET /path?query") in the access log, in order.
    QStringList requests() const;
    // urls.xml of the shipped set pointed at this server, installed as the updated copy in the
    // storage folder so that the app's lookup prefers it.
    void installUrls(const TempStorage& storage) const;

    // nginx -t on this configuration: empty when it passes, else what nginx said.
    QString check();

private:
    bool writeConfig();
    QString confDir() const;
    // The deploy/ file this kind runs: nginx.conf or nginx-cache.conf.
    QString mainFile() const;

    Kind m_kind;
    QString m_root;
    QTemporaryDir m_prefix;
    QProcess m_process;
    QString m_certificate;
    QString m_key;
    QString m_extra;
    int m_originUpdate = 0;
    int m_originRecordings = 0;
    int m_updatePort = 0;
    int m_recordingsPort = 0;
    int m_extraPort = 0;
};

// The nginx binary: on PATH, or Debian's /usr/sbin/nginx; empty when neither is there.
QString nginxBinary();
