/*
 * Downloads a URL into a file, adding to what the file holds when the server agrees to continue.
 * fetch() resets the state, sets a byte range and hingeing callbacks on the engine; onReadyRead()
 * and onFinished() both go through startBody() before the first write, as it checks the answer and
 * opens the file. Ends are reported through end(), which closes everything before it emits, and
 * m_running keeps later callbacks quiet.
 */
#include "platform/FileFetch.h"

#include "platform/HttpEngine.h"
#include "platform/IoModule.h"

#include <QTimer>

FileFetch::FileFetch(QObject* parent)
    : QObject(parent) {}

FileFetch::~FileFetch() {
    close();
}

void FileFetch::fetch(const QString& url, const QString& path, int timeoutMs) {
    close();
    m_error.clear();
    m_bodyStarted = false;
    m_resumed = false;
    m_total = -1;
    m_file.setFileName(path);
    // The file's length is the resume point; a missing or empty file gives 0, which asks for the
    // whole body.
    m_from = m_file.exists() ? m_file.size() : 0;
    m_received = m_from;
    m_running = true;
    if (!m_engine) {
        if (const IoModule::Factories* io = IoModule::factories(IoModule::Net))
            m_engine.reset(io->http());
    }
    if (!m_engine) {
        const QString why = QStringLiteral("no network: ") + IoModule::error(IoModule::Net);
        // Queued on the event loop, so that finished() is not emitted while the caller is still
        // inside fetch().
        QTimer::singleShot(0, this, [this, why] {
            if (m_running)
                end(End::Cut, why);
        });
        return;
    }
    m_engine->onReadyRead = [this] { onReadyRead(); };
    m_engine->onFinished = [this] { onFinished(); };
    m_engine->onRedirect = nullptr;
    // With 500 bytes on disk this sends "bytes=500-". The engine is reused, so the empty value is
    // needed to remove the range of an earlier fetch.
    m_engine->setRequestHeader("Range", m_from > 0 ? "bytes=" + QByteArray::number(m_from) + '-'
                                                   : QByteArray());
    m_engine->get(url, timeoutMs);
}

void FileFetch::close() {
    m_running = false;
    if (m_engine)
        m_engine->close();
    m_file.close();
}

bool FileFetch::startBody() {
    // Decided once, at the first bytes: the server either goes on from our length (206 naming
    // that start) or sends the whole body, which replaces what the file held.
    m_bodyStarted = true;
    const int status = m_engine->status();
    const qint64 length = m_engine->announcedLength();
    if (status == 206 && m_from > 0) {
        const QByteArray range = m_engine->responseHeader("Content-Range").trimmed();
        // "bytes FIRST-LAST/SIZE"
        const qsizetype dash = range.indexOf('-');
        const qsizetype slash = range.indexOf('/');
        // In "bytes 500-999/1000" the dash is at 9, past the six characters of "bytes ", so mid(6,
        // 3) yields 500.
        const bool named = range.startsWith("bytes ") && dash > 6 && slash > dash;
        if (!named || range.mid(6, dash - 6).toLongLong() != m_from) {
            end(End::Cut, QStringLiteral("a range that does not go on from byte %1").arg(m_from));
            return false;
        }
        const QByteArray size = range.mid(slash + 1);
        bool known = false;
        m_total = size.toLongLong(&known);
        // A size of "*" does not parse. The length of a 206 covers only the part sent, hence 500
        // held plus 500 announced makes 1000.
        if (!known)
            m_total = length >= 0 ? m_from + length : -1;
        m_resumed = true;
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            end(End::WriteFailed, m_file.errorString());
            return false;
        }
        return true;
    }
    // Checked before the file is opened, so an error page neither overwrites nor extends the bytes
    // already held.
    if (status < 200 || status > 299) {
        end(End::Refused, QStringLiteral("HTTP status %1").arg(status));
        return false;
    }
    m_from = 0;
    m_received = 0;
    m_total = length;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        end(End::WriteFailed, m_file.errorString());
        return false;
    }
    return true;
}

void FileFetch::onReadyRead() {
    if (!m_running)
        return;
    const QByteArray bytes = m_engine->readAll();
    if (bytes.isEmpty())
        return;
    if (!m_bodyStarted && !startBody())
        return;
    // Flushing at each step brings a write error out here instead of leaving it in QFile's buffer
    // until close().
    if (m_file.write(bytes) != bytes.size() || !m_file.flush()) {
        end(End::WriteFailed, m_file.errorString());
        return;
    }
    m_received += bytes.size();
    emit progress(m_received, m_total);
}

void FileFetch::onFinished() {
    if (!m_running)
        return;
    const QString failure = m_engine->errorText();
    const int status = m_engine->status();
    if (status == 416 && m_from > 0) {
        // Nothing after our length: the file may already hold the whole body; the caller's
        // check of the file tells.
        end(End::Whole, QString());
        return;
    }
    const QByteArray rest = m_engine->readAll();
    // Also entered with no bytes when the body never started, so that an empty 2xx answer still
    // creates or truncates the file.
    if (!rest.isEmpty() || !m_bodyStarted) {
        if (!m_bodyStarted && (status < 200 || status > 299)) {
            end(failure.isEmpty() ? End::Refused : End::Cut,
                failure.isEmpty() ? QStringLiteral("HTTP status %1").arg(status) : failure);
            return;
        }
        if (!m_bodyStarted && !startBody())
            return;
        if (m_file.write(rest) != rest.size() || !m_file.flush()) {
            end(End::WriteFailed, m_file.errorString());
            return;
        }
        m_received += rest.size();
    }
    // Looked at only after the remaining bytes are written, so that the next fetch can resume
    // behind them.
    if (!failure.isEmpty()) {
        end(End::Cut, failure);
        return;
    }
    // With 700 of 1000 bytes the end is Cut; a total of -1 leaves nothing to compare and counts as
    // Whole.
    if (m_total >= 0 && m_received < m_total) {
        end(End::Cut, QStringLiteral("%1 of %2 bytes").arg(m_received).arg(m_total));
        return;
    }
    end(End::Whole, QString());
}

void FileFetch::end(End how, const QString& why) {
    m_error = why;
    close();
    // Emitted last, with the state already settled, so a slot may start the next fetch() from
    // here.
    emit finished(how);
}
