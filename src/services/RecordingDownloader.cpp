/*
 * Brings one recording at a time into a slot file, over HTTP or by copying a local file, and
 * reports the outcome by signals. start() notes the request, drops whatever ran before through
 * close() and picks the route; each route ends in saved() or in fail(). Progress and end handlers
 * read the request's members when they run, so those describe the latest start() only.
 */
#include "services/RecordingDownloader.h"

#include "platform/HttpGet.h"
#include "platform/Log.h"
#include "services/RecordingCheck.h"
#include "services/StorageFiles.h"

#include <QFile>
#include <QTimer>
#include <QUrl>

namespace {
// More than this many bytes before progress shows, and a recording must be longer than it.
constexpr qint64 PRG_MIN = 1024;
constexpr qint64 REC_MIN = 1000;
} // namespace

RecordingDownloader::RecordingDownloader(QObject* parent)
    : QObject(parent) {}

RecordingDownloader::~RecordingDownloader() {
    // Cuts the connections while this object is still whole; m_get is a child, deleted later by
    // QObject's destructor.
    close();
}

void RecordingDownloader::start(const QString& slot, const QString& file, const QString& url,
                                int chp, int pge, bool ply, bool prg) {
    m_slot = slot;
    m_file = file;
    m_ply = ply;
    m_prg = prg;
    m_stopped = false;
    m_chp = chp;
    m_pge = pge;
    m_url = url;
    MLOG << "dwnUrl: " << m_url;
    // Comes before the early returns, so an empty url also ends the earlier download.
    close();
    if (m_url.isEmpty()) {
        fail(QStringLiteral("no recording in this text language"));
        return;
    }
    const QUrl address(m_url);
    if (address.isLocalFile()) {
        copyLocal(address.toLocalFile());
        return;
    }
    if (!m_get)
        m_get = new HttpGet(this);
    m_get->setMaxBytes(MAX_BYTES);
    m_get->setDeadline(m_deadlineMs);
    // close() has removed the connections of the previous request, so a reused m_get does not call
    // these handlers twice.
    connect(m_get, &HttpGet::progress, this, &RecordingDownloader::onProgress);
    connect(m_get, &HttpGet::finished, this, [this](bool) { onFinished(); });
    m_get->get(m_url, m_timeoutMs);
}

void RecordingDownloader::copyLocal(const QString& path) {
    // A kept or own file: read at once, handed on as a download's end would be, after the call.
    const int run = ++m_localRun;
    // The first start() makes the counter 1 in close() and 2 here; a second start() before the
    // timer fires makes it 3, so the copy holding 2 returns without writing.
    QTimer::singleShot(0, this, [this, run, path] {
        if (run != m_localRun || m_stopped)
            return;
        QFile in(path);
        // A file that cannot be opened gives no bytes and so fails the size test below.
        const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        if (bytes.size() <= REC_MIN) {
            fail(QStringLiteral("Read ERR! ") + path);
            return;
        }
        if (!StorageFiles::writeBytes(m_file, bytes)) {
            fail(QStringLiteral("Save ERR! ") + m_slot);
            return;
        }
        emit saved(m_slot, m_chp, m_pge, m_ply);
    });
}

void RecordingDownloader::stop() {
    m_stopped = true;
    close();
}

void RecordingDownloader::close() {
    ++m_localRun;
    if (!m_get)
        return;
    // Disconnected first, so that nothing m_get signals while closing reaches this object.
    m_get->disconnect(this);
    m_get->close();
}

bool RecordingDownloader::isFetching(int chp, int pge) const {
    // Looks at the HTTP request alone: a local copy waiting for its timer does not count.
    return m_get && m_get->isRunning() && !m_stopped && m_chp == chp && m_pge == pge;
}

bool RecordingDownloader::promote() {
    if (!m_get || !m_get->isRunning())
        return false;
    // The request runs on untouched; onProgress(), fail() and saved() pick up the new flags when
    // their turn comes.
    m_ply = true;
    m_prg = true;
    return true;
}

void RecordingDownloader::onProgress(qint64 received, qint64 total) {
    if (m_stopped || !m_prg || received <= PRG_MIN)
        return;
    // An unknown total shows as 0; 1500000 of 4000000 bytes gives 37, rounded down.
    const int percent = total > 0 ? static_cast<int>(received * 100 / total) : 0;
    emit progress(percent);
}

void RecordingDownloader::onFinished() {
    // Body and error are taken out before close() ends the request.
    const QByteArray bytes = m_get->body();
    const QString error = m_get->errorText();
    close();
    if (m_stopped)
        return;
    if (!error.isEmpty()) {
        fail(QStringLiteral("onError: ") + error);
        return;
    }
    if (bytes.size() <= REC_MIN) {
        fail(QStringLiteral("Error: %1 bytes is no recording").arg(bytes.size()));
        return;
    }
    // Written whole through a temporary file: a slot file is either complete or absent.
    if (!StorageFiles::writeBytes(m_file, bytes)) {
        fail(QStringLiteral("Save ERR! ") + m_slot);
        return;
    }
    // Kept only when it plays: an error page or other body sent in its place is not kept.
    QString why;
    // The check reads from disk, so the body is saved first and deleted again when refused.
    if (!RecordingCheck::isPlayable(m_file, &why)) {
        StorageFiles::del(m_file);
        fail(QStringLiteral("Error: no recording, ") + why);
        return;
    }
    emit saved(m_slot, m_chp, m_pge, m_ply);
}

void RecordingDownloader::fail(const QString& why) {
    MLOG << why << " (" << m_url << ")";
    // A failed prefetch is logged but raises no signal.
    if (m_stopped || !m_ply)
        return;
    emit failed();
}
