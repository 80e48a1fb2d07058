#include "services/Updater.h"

#include "platform/HttpGet.h"
#include "platform/Log.h"
#include "platform/ZipArchive.h"
#include "services/ContentUrls.h"
#include "services/StorageFiles.h"
#include "services/Strings.h"

#include <QFileInfo>

namespace {
const QString& archivePath() {
    static const QString path = StorageFiles::UPD_UPD + QStringLiteral("/dta.zip");
    return path;
}

const QString& unpackedPath() {
    static const QString path = StorageFiles::UPD_UPD + QStringLiteral("/dta");
    return path;
}

// A hostile archive may leave a file where a folder belongs, or a link; a link is removed
// itself, never followed.
void remove(const QString& path) {
    StorageFiles::removeFolder(path);
}

int field(const QStringList& fields, int i) {
    bool ok = false;
    const int n = fields.value(i).trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

Updater::Updater(const ContentUrls& urls, QObject* parent)
    : QObject(parent)
    , m_urls(urls) {}

Updater::~Updater() {
    delete m_request.data();
}

int Updater::number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void Updater::installPending() {
    if (!StorageFiles::exist(StorageFiles::UPD_LOG))
        StorageFiles::writeFirst(StorageFiles::UPD_LOG, QStringLiteral("0@0"));
    const QStringList fields =
        StorageFiles::readText(StorageFiles::UPD_LOG).split(QLatin1Char('@'));
    m_installedNumber = field(fields, 0);
    m_downloadedNumber = field(fields, 1);
    if (m_downloadedNumber > m_installedNumber)
        tryToSet();
}

void Updater::check() {
    if (m_tried)
        return;
    m_tried = true;
    fetch(QStringLiteral("num.txt"), &Updater::numLoaded);
}

void Updater::fetch(const QString& file, void (Updater::*done)(const QByteArray&)) {
    delete m_request.data();
    auto* get = new HttpGet();
    m_request = get;
    // The set number is a few digits; the archive has its own bound.
    get->setMaxBytes(file == QLatin1String("num.txt") ? maxNumberBytes : maxDownloadBytes);
    get->setDeadline(file == QLatin1String("num.txt") ? numberDeadlineMs : deadlineMs);
    // The set number and the archive come from the update server itself, never via another host.
    get->setSameOrigin(true);
    connect(get, &HttpGet::finished, this, [this, get, done](bool ok) {
        // Done with before its outcome runs, which may start the next request.
        get->deleteLater();
        m_request.clear();
        const QByteArray bytes = ok ? get->body() : QByteArray();
        if (!ok)
            onError(get->errorText());
        else if (bytes.isEmpty())
            onError(QStringLiteral("empty response"));
        else
            (this->*done)(bytes);
        if (m_request.isNull())
            emit checkFinished();
    });
    get->get(m_urls.updateZip() + file + QLatin1Char('?') + Strings::random(1, 100), timeoutMs);
}

void Updater::onError(const QString& error) {
    MLOG << "onError: " << error;
}

void Updater::numLoaded(const QByteArray& bytes) {
    if (!StorageFiles::writeBytes(StorageFiles::UPD_NUM, bytes)) {
        onError(QStringLiteral("cannot write ") + StorageFiles::UPD_NUM);
        return;
    }
    m_serverNumber = number(StorageFiles::readText(StorageFiles::UPD_NUM));
    if (m_serverNumber <= m_installedNumber)
        return;
    fetch(QStringLiteral("dta.zip"), &Updater::zipLoaded);
}

void Updater::zipLoaded(const QByteArray& bytes) {
    // An archive that does not open (a body cut short without a length, a wrong file) would
    // fail the install at the next start and take the installed set with it.
    ZipArchive zip;
    if (!zip.open(bytes)) {
        onError(QStringLiteral("the archive is not readable: ") + zip.errorString());
        return;
    }
    if (!StorageFiles::writeBytes(archivePath(), bytes)) {
        onError(QStringLiteral("cannot write ") + archivePath());
        return;
    }
    StorageFiles::writeText(StorageFiles::UPD_LOG,
                            QStringLiteral("%1@%2").arg(m_installedNumber).arg(m_serverNumber));
}

bool Updater::install() {
    // Leftovers of an interrupted install must not mix with this archive's files.
    remove(unpackedPath());
    if (!m_zip.extract(archivePath())) {
        MLOG << "Upd: the archive was not unpacked";
        return false;
    }
    if (!QFileInfo(StorageFiles::abs(unpackedPath())).isDir()) {
        MLOG << "Upd: the archive holds no dta folder";
        return false;
    }
    // A rename replaces the installed set whole, so it is never a mix of two sets.
    if (!StorageFiles::moveFolder(unpackedPath(), StorageFiles::UPD_DTA)) {
        MLOG << "Upd: cannot move the new set into place";
        return false;
    }
    return StorageFiles::writeText(StorageFiles::UPD_LOG,
                                   QStringLiteral("%1@%1").arg(m_downloadedNumber));
}

void Updater::tryToSet() {
    const bool ok = install();
    StorageFiles::del(archivePath());
    if (ok) {
        m_installedNumber = m_downloadedNumber;
        MLOG << "Upd: data set " << m_downloadedNumber << " installed";
        return;
    }
    remove(unpackedPath());
    remove(StorageFiles::UPD_DTA);
    MLOG << "Upd: the install of data set " << m_downloadedNumber
         << " failed; the shipped data is in force";
}
