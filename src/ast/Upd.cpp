#include "ast/Upd.h"

#include "ast/Fil.h"
#include "ast/Str.h"
#include "ast/Url.h"
#include "ast/Zip.h"
#include "platform/HttpGet.h"
#include "platform/Log.h"
#include "platform/RunState.h"
#include "platform/ZipArchive.h"

#include <QFileInfo>
#include <QPointer>

namespace {
constexpr qint64 MAX_DOWNLOAD_BYTES = 64LL << 20;
constexpr int TIMEOUT_MS = 20000;

QPointer<HttpGet> request;

const QString& archivePath() {
    static const QString path = Fil::UPD_UPD + QStringLiteral("/dta.zip");
    return path;
}

const QString& unpackedPath() {
    static const QString path = Fil::UPD_UPD + QStringLiteral("/dta");
    return path;
}

// A hostile archive may leave a file where a folder belongs, or a link; a link is removed
// itself, never followed.
void remove(const QString& path) {
    Fil::delFol(path);
}
} // namespace

bool Upd::tried = false;
int Upd::oldNum = 0;
int Upd::newNum = 0;
int Upd::tmpNum = 0;
qint64 Upd::maxDownloadBytes = MAX_DOWNLOAD_BYTES;
int Upd::timeoutMs = TIMEOUT_MS;

MIRVALE_RUN_RESET([] {
    delete request.data();
    Upd::tried = false;
    Upd::oldNum = Upd::newNum = Upd::tmpNum = 0;
    Upd::maxDownloadBytes = MAX_DOWNLOAD_BYTES;
    Upd::timeoutMs = TIMEOUT_MS;
})

int Upd::number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool Upd::checking() {
    return !request.isNull();
}

void Upd::check() {
    if (tried)
        return;
    tried = true;
    fetch(QStringLiteral("num.txt"), &Upd::numLoaded);
}

void Upd::fetch(const QString& file, void (*done)(const QByteArray&)) {
    delete request.data();
    auto* get = new HttpGet();
    request = get;
    get->setMaxBytes(maxDownloadBytes);
    // The set number and the archive come from the update server itself, never via another host.
    get->setSameOrigin(true);
    QObject::connect(get, &HttpGet::finished, get, [get, done](bool ok) {
        // Done with before its outcome runs, which may start the next request.
        get->deleteLater();
        request.clear();
        if (!ok) {
            onError(get->errorText());
            return;
        }
        const QByteArray bytes = get->body();
        if (bytes.isEmpty()) {
            onError(QStringLiteral("empty response"));
            return;
        }
        done(bytes);
    });
    get->get(Url::UPDATE_ZIP + file + QLatin1Char('?') + Str::random(1, 100), timeoutMs);
}

void Upd::onError(const QString& error) {
    MLOG << "onError: " << error;
}

void Upd::numLoaded(const QByteArray& bytes) {
    if (!Fil::writeBytes(Fil::UPD_NUM, bytes)) {
        onError(QStringLiteral("cannot write ") + Fil::UPD_NUM);
        return;
    }
    tmpNum = number(Fil::readTxt(Fil::UPD_NUM));
    if (tmpNum <= oldNum)
        return;
    fetch(QStringLiteral("dta.zip"), &Upd::zipLoaded);
}

void Upd::zipLoaded(const QByteArray& bytes) {
    // An archive that does not open (a body cut short without a length, a wrong file) would
    // fail the install at the next start and take the installed set with it.
    ZipArchive zip;
    if (!zip.open(bytes)) {
        onError(QStringLiteral("the archive is not readable: ") + zip.errorString());
        return;
    }
    if (!Fil::writeBytes(archivePath(), bytes)) {
        onError(QStringLiteral("cannot write ") + archivePath());
        return;
    }
    Fil::writeTxt(Fil::UPD_LOG, QStringLiteral("%1@%2").arg(oldNum).arg(tmpNum));
}

bool Upd::install() {
    // Leftovers of an interrupted install must not mix with this archive's files.
    remove(unpackedPath());
    if (!Zip::extract(archivePath())) {
        MLOG << "Upd: the archive was not unpacked";
        return false;
    }
    if (!QFileInfo(Fil::abs(unpackedPath())).isDir()) {
        MLOG << "Upd: the archive holds no dta folder";
        return false;
    }
    // A rename replaces the installed set whole, so it is never a mix of two sets.
    if (!Fil::movFol(unpackedPath(), Fil::UPD_DTA)) {
        MLOG << "Upd: cannot move the new set into place";
        return false;
    }
    return Fil::writeTxt(Fil::UPD_LOG, QStringLiteral("%1@%1").arg(newNum));
}

void Upd::tryToSet() {
    const bool ok = install();
    Fil::del(archivePath());
    if (ok) {
        oldNum = newNum;
        MLOG << "Upd: data set " << newNum << " installed";
        return;
    }
    remove(unpackedPath());
    remove(Fil::UPD_DTA);
    MLOG << "Upd: the install of data set " << newNum << " failed; the shipped data is in force";
}
