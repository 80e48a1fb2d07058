/*
 * Listens on loopback and holds what the connections share: the root folder, the list of faults
 * and the request log. Each accepted socket gets its own ContentConnection, which asks faultFor
 * for the fault to apply and reports back through logRequest. Faults come from text parsed by
 * Fault::set and are stored by setFault, one for each prefix. They can be changed while the server
 * runs, and a change affects requests looked up afterwards.
 */
#include "ContentServer.h"

#include "ContentConnection.h"

#include <QDir>
#include <QHostAddress>
#include <QTcpServer>

#include <climits>
#include <cstdio>

namespace {

// Both bounds are inclusive. On failure, which includes text too large for 64 bits, *out keeps its
// old value.
bool readCount(const QString& value, qint64 min, qint64 max, qint64* out) {
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    if (!ok || n < min || n > max)
        return false;
    *out = n;
    return true;
}

} // namespace

bool Fault::set(const QString& key, const QString& value) {
    qint64 n = 0;
    if (key == QLatin1String("path")) {
        prefix = value;
        return true;
    }
    if (key == QLatin1String("nolength") || key == QLatin1String("chunked") ||
        key == QLatin1String("endless")) {
        const QString v = value.trimmed().toLower();
        // Anything else, even an empty value, is refused and not taken as off.
        if (v != QLatin1String("1") && v != QLatin1String("0") && v != QLatin1String("true") &&
            v != QLatin1String("false"))
            return false;
        const bool on = v == QLatin1String("1") || v == QLatin1String("true");
        (key == QLatin1String("nolength")  ? noLength
         : key == QLatin1String("chunked") ? chunked
                                           : endless) = on;
        return true;
    }
    if (key == QLatin1String("type")) {
        const QByteArray v = value.trimmed().toLatin1();
        // The value is copied as it stands into the response head, where a line break would start
        // another header.
        if (v.isEmpty() || v.contains('\r') || v.contains('\n'))
            return false;
        type = v;
        return true;
    }
    if (key == QLatin1String("body")) {
        if (value.trimmed() != QLatin1String("html"))
            return false;
        body = "html";
        return true;
    }
    if (key == QLatin1String("norange")) {
        const QString v = value.trimmed().toLower();
        if (v != QLatin1String("1") && v != QLatin1String("0") && v != QLatin1String("true") &&
            v != QLatin1String("false"))
            return false;
        noRange = v == QLatin1String("1") || v == QLatin1String("true");
        return true;
    }
    // A known key with a bad number fails its own test, falls through the chain and ends in the
    // same false as an unknown key. rate starts at 1 and status at 100 because 0 means unset for
    // both. size has a lower cap than huge since its body is built in memory.
    const qint64 maxBytes = qint64(1) << 40;
    if (key == QLatin1String("delay") && readCount(value, 0, INT_MAX, &n))
        delayMs = int(n);
    else if (key == QLatin1String("stall") && readCount(value, 0, maxBytes, &n))
        stallBytes = n;
    else if (key == QLatin1String("stallms") && readCount(value, 0, INT_MAX, &n))
        stallMs = int(n);
    else if (key == QLatin1String("rate") && readCount(value, 1, maxBytes, &n))
        rate = n;
    else if (key == QLatin1String("drop") && readCount(value, 0, maxBytes, &n))
        dropBytes = n;
    else if (key == QLatin1String("status") && readCount(value, 100, 599, &n))
        status = int(n);
    else if (key == QLatin1String("size") && readCount(value, 0, qint64(1) << 31, &n))
        size = n;
    else if (key == QLatin1String("huge") && readCount(value, 0, maxBytes, &n))
        huge = n;
    else
        return false;
    return true;
}

// Links in the root are resolved once here, because connections compare it with the resolved paths
// of files.
ContentServer::ContentServer(const QString& root, QObject* parent)
    : QObject(parent)
    , m_root(QDir(root).canonicalPath()) {}

quint16 ContentServer::listen(quint16 port) {
    auto* server = new QTcpServer(this);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        // The error text has to be read before the server object is deleted.
        m_error = QStringLiteral("port %1: %2").arg(port).arg(server->errorString());
        delete server;
        return 0;
    }
    connect(server, &QTcpServer::newConnection, this, [this, server] { onNewConnection(server); });
    return server->serverPort();
}

// "/music:delay=500,status=404" gives prefix "/music" and two switches. The first colon and the
// first "=" split, so later ones stay in the value, but a comma always starts a new switch.
// Nothing is stored if one switch is bad.
bool ContentServer::addFault(const QString& spec) {
    Fault fault;
    QString options = spec;
    const qsizetype colon = spec.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        fault.prefix = spec.left(colon);
        options = spec.mid(colon + 1);
    }
    for (const QString& option : options.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = option.indexOf(QLatin1Char('='));
        if (eq < 0 || !fault.set(option.left(eq).trimmed(), option.mid(eq + 1)))
            return false;
    }
    setFault(fault);
    return true;
}

// A fault with a known prefix is replaced whole, not merged, so switches set earlier for it are
// lost. This keeps prefixes unique, and faultFor never meets a tie.
void ContentServer::setFault(const Fault& fault) {
    for (Fault& f : m_faults) {
        if (f.prefix == fault.prefix) {
            f = fault;
            return;
        }
    }
    m_faults.append(fault);
}

// The pointer leads into m_faults and holds only until that list changes, so callers should copy
// the fault.
const Fault* ContentServer::faultFor(const QString& path) const {
    if (path.startsWith(QLatin1String("/_control")))
        return nullptr;
    const Fault* best = nullptr;
    for (const Fault& f : m_faults) {
        // Prefixes are compared as plain text: "/a" also matches "/abc". For "/a/b/c" the prefix
        // "/a/b" beats "/a", and an empty one matches everything but loses to any other match.
        if (path.startsWith(f.prefix) && (!best || f.prefix.size() > best->prefix.size()))
            best = &f;
    }
    return best;
}

void ContentServer::logRequest(const QByteArray& line) {
    m_log.append(line);
    if (m_verbose) {
        std::fprintf(stderr, "%s\n", line.constData());
        std::fflush(stderr);
    }
}

void ContentServer::onNewConnection(QTcpServer* server) {
    // Takes every waiting socket, as several may be queued by the time this runs. The new object
    // needs no owner here beyond its parent: it deletes itself when its socket disconnects.
    while (QTcpSocket* socket = server->nextPendingConnection())
        new ContentConnection(socket, this);
}
