/*
 * Answers one HTTP request on a socket and then closes it. Input gathers in m_request until a
 * blank line ends the head; handleRequest then turns the path into a control action or a file, and
 * respond builds the head and works out how much body to send. From there pump does the sending,
 * woken by the socket's bytesWritten signal and by timers, and it counts progress in m_sent
 * against m_limit. The fault copied into m_fault shapes these later steps, so it has to be in
 * place before respond runs.
 */
#include "ContentConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QUrlQuery>

#include <limits>

namespace {

constexpr int MAX_REQUEST_HEAD = 16 * 1024;
constexpr int IDLE_MS = 30000;
constexpr qint64 CHUNK = 64 * 1024;
// pump stops adding to the socket's queue at this size. As it adds at most CHUNK at a time, about
// 320 KiB can wait there, however long the body is.
constexpr qint64 MAX_BUFFERED = 256 * 1024;

// A status fault may be any number from 100 to 599, so codes without an entry still need some
// phrase: 418 gives "418 Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 416:
        return "Range Not Satisfiable";
    case 408:
        return "Request Timeout";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

QByteArray contentTypeFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp3"))
        return "audio/mpeg";
    if (suffix == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    if (suffix == QLatin1String("zip"))
        return "application/zip";
    if (suffix == QLatin1String("xml"))
        return "application/xml";
    if (suffix == QLatin1String("json"))
        return "application/json";
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}

// What a captive portal or a misconfigured server sends in place of a file.
const QByteArray HTML_PAGE = "<!DOCTYPE html>\n<html><head><title>Sign in</title></head>"
                             "<body><h1>Sign in to the network</h1><p>This page stands in "
                             "for the file that was asked for.</p></body></html>\n";
// The byte range of a "Range: bytes=FIRST-[LAST]" or "bytes=-SUFFIX" header in the request
// head; false when the head has none or one this server does not serve (several ranges).
bool requestedRange(const QByteArray& head, qint64 size, qint64* first, qint64* last,
                    bool* satisfiable) {
    // The first Range line decides. The request line is among the lines split here, but it starts
    // with the method and so does not match.
    for (const QByteArray& raw : head.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.toLower().startsWith("range:"))
            continue;
        const QByteArray value = line.mid(6).trimmed();
        if (!value.startsWith("bytes=") || value.contains(','))
            return false;
        const QByteArray spec = value.mid(6).trimmed();
        const qsizetype dash = spec.indexOf('-');
        if (dash < 0)
            return false;
        bool okFirst = false;
        bool okLast = false;
        const QByteArray a = spec.left(dash).trimmed();
        const QByteArray b = spec.mid(dash + 1).trimmed();
        // With no first number the value counts back from the end: for 1000 bytes "-200" gives 800
        // to 999, and "-5000" is held at 0 and gives the whole file.
        if (a.isEmpty()) {
            const qint64 suffix = b.toLongLong(&okLast);
            if (!okLast || suffix <= 0)
                return false;
            *first = qMax<qint64>(0, size - suffix);
            *last = size - 1;
        } else {
            *first = a.toLongLong(&okFirst);
            if (!okFirst || *first < 0)
                return false;
            // Both ends are inclusive, and a last byte beyond the file is pulled back: "900-5000"
            // of 1000 bytes becomes 900 to 999. A reversed range such as "9-5" counts as no range
            // at all.
            if (!b.isEmpty()) {
                *last = b.toLongLong(&okLast);
                if (!okLast || *last < *first)
                    return false;
            } else {
                *last = size - 1;
            }
            *last = qMin(*last, size - 1);
        }
        *satisfiable = *first < size;
        // True means only that the header was understood. "1000-" of a 1000-byte file returns true
        // with satisfiable false, which the caller answers with 416, while a false return leads to
        // the whole file with 200.
        return true;
    }
    return false;
}

QByteArray shortBody(int status) {
    return QByteArray::number(status) + ' ' + reasonPhrase(status) + '\n';
}

} // namespace

ContentConnection::ContentConnection(QTcpSocket* socket, ContentServer* server)
    : QObject(server)
    , m_socket(socket)
    , m_server(server) {
    // The socket becomes a child of this object, so the deleteLater on disconnect frees both, and
    // timers that use this object as their context end with them.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &ContentConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &ContentConnection::pump);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // A client that never completes its request does not hold the connection for ever.
    m_idle.setSingleShot(true);
    // The 431 answer leaves this timer running, so the check keeps it from aborting a response
    // already under way.
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (!m_answered)
            m_socket->abort();
    });
    // Started once and not renewed by arriving data: the whole head has to come within 30 seconds.
    m_idle.start(IDLE_MS);
    // Data that arrived before the connects above raised no signal here, so it is picked up by
    // hand.
    if (m_socket->bytesAvailable() > 0)
        onReadyRead();
}

void ContentConnection::onReadyRead() {
    if (m_answered) {
        m_socket->readAll(); // one request per connection; the rest is ignored
        return;
    }
    m_request.append(m_socket->readAll());
    // Only whether the blank line was found matters, not where; bare line feeds are accepted too.
    qsizetype end = m_request.indexOf("\r\n\r\n");
    if (end < 0)
        end = m_request.indexOf("\n\n");
    if (end < 0) {
        if (m_request.size() > MAX_REQUEST_HEAD) {
            // Set before respond, so that input arriving during a delayed or slow answer is
            // discarded and not parsed as another request.
            m_answered = true;
            respond(431, "text/plain; charset=utf-8", shortBody(431));
        }
        return;
    }
    m_answered = true;
    m_idle.stop();

    // A line feed is certain to exist here, since both head endings contain one; trimmed() drops
    // the carriage return. Two spaces in a row yield an empty extra part, and so a 400.
    const qsizetype lineEnd = m_request.indexOf('\n');
    const QList<QByteArray> parts = m_request.left(lineEnd).trimmed().split(' ');
    if (parts.size() != 3 || !parts.at(2).startsWith("HTTP/1.")) {
        respond(400, "text/plain; charset=utf-8", shortBody(400));
        return;
    }
    handleRequest(parts.at(0), parts.at(1));
}

void ContentConnection::handleRequest(const QByteArray& method, const QByteArray& target) {
    m_headOnly = method == "HEAD";
    if (!target.startsWith('/')) {
        m_server->logRequest(method + ' ' + target);
        respond(400, "text/plain; charset=utf-8", shortBody(400));
        return;
    }

    // The query is cut off before decoding, so an encoded "%3F" stays part of the file name.
    const qsizetype queryAt = target.indexOf('?');
    const QByteArray rawPath = queryAt < 0 ? target : target.left(queryAt);
    const QByteArray rawQuery = queryAt < 0 ? QByteArray() : target.mid(queryAt + 1);
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(rawPath));

    // Control requests are handled before logging and before the method check: they stay out of
    // the log that tests read back, and any method works. m_fault still has its defaults here, so
    // no fault touches their replies.
    if (path.startsWith(QLatin1String("/_control/"))) {
        handleControl(path, QUrlQuery(QString::fromUtf8(rawQuery)));
        return;
    }
    m_server->logRequest(method + ' ' + target);

    if (method != "GET" && method != "HEAD") {
        respond(405, "text/plain; charset=utf-8", shortBody(405), "Allow: GET, HEAD\r\n");
        return;
    }

    // Only plain names below the root: no "..", no ".", no NUL and no backslash, whatever the
    // encoding they arrived in.
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool safe = !path.contains(QChar(0)) && !path.contains(QLatin1Char('\\'));
    for (const QString& s : segments)
        safe = safe && s != QLatin1String("..") && s != QLatin1String(".");
    if (!safe) {
        respond(400, "text/plain; charset=utf-8", shortBody(400));
        return;
    }

    const Fault* fault = m_server->faultFor(path);
    if (fault)
        m_fault = *fault;

    // A status fault wins over the file and over the body faults, even with status 200, which then
    // sends "200 OK" as its text. Delay, stall, rate and drop still apply, as respond and pump
    // handle those.
    if (m_fault.status > 0) {
        respond(m_fault.status, "text/plain; charset=utf-8", shortBody(m_fault.status));
        return;
    }

    const QString rootDir = m_server->root();
    const QFileInfo info(rootDir + QLatin1Char('/') + segments.join(QLatin1Char('/')));
    // Symbolic links must not lead out of the root either.
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist. The added slash matters:
    // without it a root "/srv/data" would also accept "/srv/data2/x".
    const bool inside = !canonical.isEmpty() && canonical.startsWith(rootDir + QLatin1Char('/'));
    QByteArray body;
    bool found = false;
    if (inside && info.isFile()) {
        QFile file(canonical);
        if (file.open(QIODevice::ReadOnly)) {
            body = file.readAll();
            found = true;
        }
    }

    // Body faults are tried in the order html, huge or endless, then size, and each answers 200
    // even when the file is missing. The page keeps the content type of the requested path, so an
    // .mp3 request gets HTML labelled audio/mpeg unless a type fault changes it.
    if (m_fault.body == "html") {
        respond(200, contentTypeFor(path), HTML_PAGE);
        return;
    }
    if (m_fault.huge >= 0 || m_fault.endless) {
        // Made as it is sent from the file, or from zeros when there is none.
        respond(200, contentTypeFor(path), found ? body : QByteArray());
        return;
    }
    if (m_fault.size >= 0) {
        if (!found)
            body.clear();
        const qint64 old = body.size();
        // resize() does not set the bytes it adds, hence the fill: a 10-byte file with size=16
        // gets six zeros, and with size=4 it is just cut.
        body.resize(m_fault.size);
        if (m_fault.size > old)
            std::fill(body.begin() + old, body.end(), '\0');
        respond(200, contentTypeFor(path), body);
        return;
    }
    if (!found) {
        respond(404, "text/plain; charset=utf-8", shortBody(404));
        return;
    }
    const qint64 size = body.size();
    qint64 first = 0;
    qint64 last = 0;
    bool satisfiable = false;
    // noRange skips the parsing and also leaves out Accept-Ranges, so the server looks like one
    // without range support.
    if (m_fault.noRange || !requestedRange(m_request, size, &first, &last, &satisfiable)) {
        respond(200, contentTypeFor(path), body,
                m_fault.noRange ? QByteArray() : QByteArray("Accept-Ranges: bytes\r\n"));
        return;
    }
    if (!satisfiable) {
        respond(416, "text/plain; charset=utf-8", shortBody(416),
                "Content-Range: bytes */" + QByteArray::number(size) + "\r\n");
        return;
    }
    // The last byte is included, hence the + 1: 900 to 999 is 100 bytes, announced as "bytes
    // 900-999/1000".
    respond(206, contentTypeFor(path), body.mid(first, last - first + 1),
            "Accept-Ranges: bytes\r\nContent-Range: bytes " + QByteArray::number(first) + '-' +
                QByteArray::number(last) + '/' + QByteArray::number(size) + "\r\n");
}

void ContentConnection::handleControl(const QString& path, const QUrlQuery& query) {
    const QByteArray text = "text/plain; charset=utf-8";
    if (path == QLatin1String("/_control/fault")) {
        Fault fault;
        // The switches gather in a fresh Fault that is installed only after every item was
        // accepted, so a bad one leaves the server's faults as they were.
        for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
            if (!fault.set(item.first, item.second)) {
                respond(400, text, "bad fault switch: " + item.first.toUtf8() + '\n');
                return;
            }
        }
        m_server->setFault(fault);
        respond(200, text, "ok\n");
    } else if (path == QLatin1String("/_control/reset")) {
        m_server->clearFaults();
        respond(200, text, "ok\n");
    } else if (path == QLatin1String("/_control/log")) {
        QByteArray body;
        for (const QByteArray& line : m_server->log())
            body += line + '\n';
        respond(200, text, body);
    } else if (path == QLatin1String("/_control/clearlog")) {
        m_server->clearLog();
        respond(200, text, "ok\n");
    } else {
        respond(404, text, shortBody(404));
    }
}

void ContentConnection::respond(int status, const QByteArray& contentType, const QByteArray& body,
                                const QByteArray& extraHeaders) {
    m_body = body;
    m_head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    m_head += "Server: mirvale-content-server\r\n";
    // The type, huge and endless faults act on status 200 only, so partial and error answers keep
    // their own type and length.
    const bool faulted = status == 200 && !m_fault.type.isEmpty();
    m_head += "Content-Type: " + (faulted ? m_fault.type : contentType) + "\r\n";
    qint64 length = body.size();
    if (status == 200 && m_fault.huge >= 0)
        length = m_fault.huge;
    const bool endless = status == 200 && m_fault.endless;
    // A HEAD answer has no body, so there is nothing to frame, not even a closing chunk.
    m_chunked = m_fault.chunked && !m_headOnly;
    if (m_chunked)
        m_head += "Transfer-Encoding: chunked\r\n";
    else if (!m_fault.noLength && !endless)
        m_head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    m_head += "Cache-Control: no-store\r\n";
    m_head += extraHeaders;
    m_head += "Connection: close\r\n\r\n";

    // HEAD sends nothing, though Content-Length above still gives the full length. A drop likewise
    // leaves that header alone, which is how the client can tell the body was cut.
    m_limit = m_headOnly ? 0 : endless ? std::numeric_limits<qint64>::max() : length;
    // Compared before m_limit is lowered: a drop at or past the end cuts nothing, and the body
    // then ends normally.
    m_dropped = m_fault.dropBytes >= 0 && m_fault.dropBytes < m_limit;
    if (m_fault.dropBytes >= 0)
        m_limit = qMin(m_limit, m_fault.dropBytes);
    // Uses the lowered limit. With 1000 bytes, drop=600 and stall=200 the body pauses at 200 and
    // closes at 600; stall=700 would never be reached.
    m_stallPending = m_fault.stallBytes >= 0 && m_fault.stallBytes < m_limit;

    if (m_fault.delayMs > 0)
        QTimer::singleShot(m_fault.delayMs, this, &ContentConnection::sendHeadersAndBody);
    else
        sendHeadersAndBody();
}

void ContentConnection::sendHeadersAndBody() {
    m_socket->write(m_head);
    pump();
}

void ContentConnection::pump() {
    // bytesWritten keeps calling this while queued data drains. Without these checks it would end
    // a stall early, send slices faster than the rate allows or finish twice.
    if (m_finished || m_stalled || m_head.isEmpty() || m_sliceWait)
        return;
    while (m_sent < m_limit && m_socket->bytesToWrite() < MAX_BUFFERED) {
        // Equality is enough because the slice below is cut to end exactly here: stall=100000
        // sends 65536, then 34464, then pauses.
        if (m_stallPending && m_sent == m_fault.stallBytes) {
            m_stallPending = false;
            m_stalled = true;
            // With stallMs at -1 no timer is set, so m_stalled stays true until the client
            // disconnects.
            if (m_fault.stallMs >= 0) {
                QTimer::singleShot(m_fault.stallMs, this, [this] {
                    m_stalled = false;
                    pump();
                });
            }
            return;
        }
        qint64 end = m_limit;
        if (m_stallPending)
            end = qMin(end, m_fault.stallBytes);
        // A slow network: one slice every 50 ms.
        const qint64 slice = m_fault.rate > 0 ? qMax<qint64>(1, m_fault.rate / 20) : CHUNK;
        // n is at least 1, since m_sent is below the limit and a pending stall still lies ahead.
        // That keeps the loop moving and avoids an empty chunk, which would end a chunked body.
        const qint64 n = qMin(slice, end - m_sent);
        writeBody(n);
        m_sent += n;
        // rate=1000 gives 50 bytes per slice. After the last slice there is no wait, and control
        // drops through to finish().
        if (m_fault.rate > 0 && m_sent < m_limit) {
            m_sliceWait = true;
            QTimer::singleShot(50, this, [this] {
                m_sliceWait = false;
                pump();
            });
            return;
        }
    }
    // The loop also ends when the queue is full; the next bytesWritten then carries on from
    // m_sent.
    if (m_sent >= m_limit)
        finish();
}

void ContentConnection::writeBody(qint64 n) {
    QByteArray bytes;
    if (m_sent + n <= m_body.size()) {
        // Points into m_body without copying, so m_body must not change while sending goes on.
        bytes = QByteArray::fromRawData(m_body.constData() + m_sent, n);
    } else if (m_body.isEmpty()) {
        bytes = QByteArray(n, '\0');
    } else {
        // Past the file's end (a huge or endless body): the file again from its start.
        bytes.reserve(n);
        // With a 10-byte file, m_sent 8 and n 5, the first pass takes bytes 8 and 9 and the second
        // takes 0 to 2.
        for (qint64 at = m_sent; at < m_sent + n;) {
            const qint64 from = at % m_body.size();
            const qint64 take = qMin(m_body.size() - from, m_sent + n - at);
            bytes.append(m_body.constData() + from, take);
            at += take;
        }
    }
    // The chunk size is written in hexadecimal, 65536 as "10000". m_sent does not count this
    // framing, so drop and stall are measured in body bytes.
    if (m_chunked)
        m_socket->write(QByteArray::number(n, 16) + "\r\n");
    m_socket->write(bytes);
    if (m_chunked)
        m_socket->write("\r\n");
}

void ContentConnection::finish() {
    m_finished = true;
    // Leaving out the closing zero chunk after a drop lets the client see that the body is
    // incomplete.
    if (m_chunked && !m_dropped)
        m_socket->write("0\r\n\r\n");
    // Flushes what is buffered, then closes: the close ends a body without a length, and cuts
    // short a body that was to be dropped.
    m_socket->disconnectFromHost();
}
