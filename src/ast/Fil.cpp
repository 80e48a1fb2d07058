/*
 * Reads, writes, moves and deletes files and folders; abs() turns a relative path into one under
 * the storage folder. Failures are reported by a return value, a log line or both, not by
 * exceptions. Content is replaced through a temporary file, and folders by renaming. dta() looks
 * for a data file among the updated ones before it falls back to the shipped ones.
 */
#include "ast/Fil.h"

#include "app/Pth.h"
#include "platform/Log.h"
#include "platform/RunState.h"
#include "platform/Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThreadPool>

QString Fil::s1;
QString Fil::s2;

// After a reset both paths stay empty until init() runs again.
MIRVALE_RUN_RESET([] {
    Fil::s1.clear();
    Fil::s2.clear();
})

namespace {
// A free name next to `file`, for moving it out of the way.
QString asideName(const QString& file, const char* tag) {
    QString name;
    // With the tag "del", a.mp3 becomes for example a.mp3.del5f2c. The name stays in the same
    // folder, so the rename does not cross file systems, and a name already taken is drawn again.
    do {
        name = file + QLatin1Char('.') + QLatin1String(tag) +
               QString::number(QRandomGenerator::global()->generate(), 16);
    } while (QFileInfo::exists(name));
    return name;
}

// isDir() follows links, so a link to a folder is singled out and removed as a file; recursing
// would empty the folder it points to.
bool removeAll(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

bool makeFolderOf(const QString& file) {
    if (QDir().mkpath(QFileInfo(file).path()))
        return true;
    MLOG << "Save ERR! "
         << "cannot create the folder of " << file;
    return false;
}
} // namespace

QString Fil::abs(const QString& path) {
    return QDir::isAbsolutePath(path) ? path : Storage::path(path);
}

void Fil::init() {
    s1 = Storage::path(QStringLiteral("s1.mp3"));
    s2 = Storage::path(QStringLiteral("s2.mp3"));
}

bool Fil::writeBytes(const QString& path, const QByteArray& bytes) {
    const QString file = abs(path);
    if (!makeFolderOf(file))
        return false;
    // QSaveFile: a crash mid-write leaves the old content, never a truncated file.
    QSaveFile out(file);
    // commit() is reached only after a complete write; without it QSaveFile drops its temporary
    // file and the old content stays.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        MLOG << "Save ERR! " << out.errorString() << " (" << file << ")";
        return false;
    }
    return true;
}

bool Fil::writeFirst(const QString& path, const QString& text) {
    const QString file = abs(path);
    if (!makeFolderOf(file))
        return false;
    const QByteArray bytes = text.toUtf8();
    QFile out(file);
    // NewOnly makes the open fail when the file exists, so false can also mean that there was
    // something to keep.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(bytes) != bytes.size()) {
        MLOG << "Save ERR! " << out.errorString() << " (" << file << ")";
        return false;
    }
    return true;
}

// The comma is the only separator and is not escaped, so an element holding one comes back from
// readAry() as two.
void Fil::writeAry(const QString& path, const QStringList& list) {
    writeBytes(path, list.join(QLatin1Char(',')).toUtf8());
}

bool Fil::writeTxt(const QString& path, const QString& text) {
    return writeBytes(path, text.toUtf8());
}

QString Fil::readTxt(const QString& path) {
    QFile in(abs(path));
    if (!in.open(QIODevice::ReadOnly)) {
        MLOG << "Read ERR! " << in.errorString() << " (" << in.fileName() << ")";
        return QString();
    }
    return QString::fromUtf8(in.readAll());
}

QStringList Fil::readAry(const QString& path) {
    QFile in(abs(path));
    if (!in.open(QIODevice::ReadOnly)) {
        MLOG << "Read ERR! " << in.errorString() << " (" << in.fileName() << ")";
        return {};
    }
    // An empty file gives a list of one empty string, while an unreadable one gives an empty list.
    return QString::fromUtf8(in.readAll()).split(QLatin1Char(','));
}

bool Fil::exist(const QString& path) {
    return QFileInfo::exists(abs(path));
}

void Fil::del(const QString& file) {
    QFile f(abs(file));
    if (f.exists() && !f.remove())
        MLOG << "Error: " << f.errorString() << " (" << f.fileName() << ")";
}

void Fil::delFil(const QString& path) {
    const QString file = abs(path);
    if (!QFileInfo::exists(file))
        return;
    // The name is freed at once, so a file written there right after this call is never hit by
    // the deletion still running in the background.
    const QString doomed = asideName(file, "del");
    QFile f(file);
    if (!f.rename(doomed)) {
        MLOG << "Error: " << f.errorString() << " (" << file << ")";
        return;
    }
    // tryStart() refuses when no pool thread is free; the file is then removed on the calling
    // thread.
    if (!QThreadPool::globalInstance()->tryStart([doomed] { QFile::remove(doomed); }))
        QFile::remove(doomed);
}

bool Fil::delFol(const QString& path) {
    QDir dir(abs(path));
    if (!dir.exists())
        return false;
    return dir.removeRecursively();
}

bool Fil::movFol(const QString& from, const QString& to) {
    const QString src = abs(from);
    const QString dst = abs(to);
    if (!QFileInfo::exists(src))
        return false;
    // Without this check a folder moved onto itself would be set aside as its own target, and the
    // move would find no source.
    if (QFileInfo(src) == QFileInfo(dst))
        return true;
    // The old target is set aside rather than deleted first, so that a move that fails leaves
    // it as it was.
    QString aside;
    if (QFileInfo::exists(dst)) {
        aside = asideName(dst, "old");
        if (!QDir().rename(dst, aside))
            return false;
    }
    QDir().mkpath(QFileInfo(dst).path());
    if (!QDir().rename(src, dst)) {
        // Puts the old target back under its name, as the new one never took its place.
        if (!aside.isEmpty())
            QDir().rename(aside, dst);
        return false;
    }
    if (!aside.isEmpty())
        removeAll(aside);
    return true;
}

QString Fil::dta(const QString& name) {
    const QString updated = Storage::path(Pth::dta + name);
    // The choice is made for each file, so a name absent from the update still resolves to the
    // shipped copy.
    if (QFileInfo::exists(updated))
        return updated;
    return dtaShipped(name);
}

QString Fil::dtaShipped(const QString& name) {
    return Storage::appFolder() + QStringLiteral("/dta/") + name;
}
