#include "services/StorageFiles.h"

#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThreadPool>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
// A free name next to `file`, for moving it out of the way.
QString asideName(const QString& file, const char* tag) {
    QString name;
    do {
        name = file + QLatin1Char('.') + QLatin1String(tag) +
               QString::number(QRandomGenerator::global()->generate(), 16);
    } while (QFileInfo::exists(name));
    return name;
}

// Removes a file, a folder with everything in it, or a symbolic link itself: a link is never
// followed, so nothing outside storage is touched through one.
bool removeAll(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

// Whether `path` may be removed: no folder on the way to it from the storage folder is a
// symbolic link, which would lead the removal out of storage. Logs a refusal.
bool noLinkOnWay(const QString& path) {
    const QString root = Storage::root();
    if (!path.startsWith(root + QLatin1Char('/')))
        return true;
    const QStringList parts = path.mid(root.size() + 1).split(QLatin1Char('/'));
    QString way = root;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        way += QLatin1Char('/') + parts.at(i);
        if (QFileInfo(way).isSymLink()) {
            MLOG << "Error: not removed, the symbolic link " << way << " leads to " << path;
            return false;
        }
    }
    return true;
}

// Whether anything, a dangling link included, stands at `path`.
bool present(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Writes the bytes through to the disk; the error when they did not get there whole. A write
// that the buffer took can still fail when it is flushed (a full disk), and a file system may
// report its error only at the sync.
QString writeThrough(QFileDevice& out, const QByteArray& bytes, bool sync) {
    if (!out.isOpen())
        return out.errorString();
    if (out.write(bytes) != bytes.size() || !out.flush())
        return out.errorString();
    if (sync && ::fsync(out.handle()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

// Storage texts are a few words each; anything larger is not one of them.
constexpr qint64 MAX_STORED_TEXT_BYTES = 64 * 1024;

bool makeFolderOf(const QString& file) {
    if (!StorageFiles::clearWay(file))
        return false;
    if (QDir().mkpath(QFileInfo(file).path()))
        return true;
    MLOG << "Save ERR! "
         << "cannot create the folder of " << file;
    return false;
}
} // namespace

bool StorageFiles::clearWay(const QString& path) {
    const QString root = Storage::root();
    const QString file = abs(path);
    if (!file.startsWith(root + QLatin1Char('/')))
        return true;
    const QStringList parts = file.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString way = root;
    for (const QString& part : parts) {
        way += QLatin1Char('/') + part;
        if (!QFileInfo(way).isSymLink())
            continue;
        // Removed rather than followed: whatever it leads to lies outside the app's care.
        const QString target = QFileInfo(way).symLinkTarget();
        if (!QFile::remove(way)) {
            MLOG << "Save ERR! cannot remove the symbolic link " << way << " to " << target;
            return false;
        }
        MLOG << "Error: removed the symbolic link " << way << " to " << target;
    }
    return true;
}

QString StorageFiles::abs(const QString& path) {
    return QDir::isAbsolutePath(path) ? path : Storage::path(path);
}

QString StorageFiles::s1() {
    return Storage::path(QStringLiteral("s1.mp3"));
}

QString StorageFiles::s2() {
    return Storage::path(QStringLiteral("s2.mp3"));
}

bool StorageFiles::writeBytes(const QString& path, const QByteArray& bytes) {
    const QString file = abs(path);
    if (!makeFolderOf(file))
        return false;
    // QSaveFile: a crash mid-write leaves the old content, never a truncated file.
    QSaveFile out(file);
    out.open(QIODevice::WriteOnly);
    // The checks come before the commit: a commit after a failed buffered write would still
    // rename the short copy over the old file.
    QString error = writeThrough(out, bytes, true);
    if (error.isEmpty() && !out.commit())
        error = out.errorString();
    if (!error.isEmpty()) {
        MLOG << "Save ERR! " << error << " (" << file << ")";
        return false; // the temporary copy goes with `out`; the old file stays as it was
    }
    return true;
}

bool StorageFiles::writeFirst(const QString& path, const QString& text) {
    const QString file = abs(path);
    if (!makeFolderOf(file))
        return false;
    const QByteArray bytes = text.toUtf8();
    QFile out(file);
    out.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (const QString error = writeThrough(out, bytes, false); !error.isEmpty()) {
        MLOG << "Save ERR! " << error << " (" << file << ")";
        // A cut copy would read as other values than the start values; none is left instead.
        if (out.isOpen()) {
            out.close(); // its flush fails again, which keeps out.remove() from removing
            QFile::remove(file);
        }
        return false;
    }
    return true;
}

void StorageFiles::writeList(const QString& path, const QStringList& list) {
    writeBytes(path, list.join(QLatin1Char(',')).toUtf8());
}

bool StorageFiles::writeText(const QString& path, const QString& text) {
    return writeBytes(path, text.toUtf8());
}

namespace {
// A storage text, read only when it is a regular file of a storage text's size.
QByteArray readStored(const QString& path, bool* ok) {
    const RegularFile in(StorageFiles::abs(path), MAX_STORED_TEXT_BYTES);
    *ok = in.isOpen();
    if (!*ok) {
        MLOG << "Read ERR! " << in.error();
        return QByteArray();
    }
    return QByteArray(in.bytes().constData(), in.bytes().size());
}
} // namespace

QString StorageFiles::readText(const QString& path) {
    bool ok = false;
    return QString::fromUtf8(readStored(path, &ok));
}

QStringList StorageFiles::readList(const QString& path) {
    bool ok = false;
    const QByteArray bytes = readStored(path, &ok);
    if (!ok)
        return {};
    return QString::fromUtf8(bytes).split(QLatin1Char(','));
}

bool StorageFiles::exist(const QString& path) {
    return QFileInfo::exists(abs(path));
}

void StorageFiles::del(const QString& file) {
    QFile f(abs(file));
    if (!noLinkOnWay(f.fileName()))
        return;
    if (f.exists() && !f.remove())
        MLOG << "Error: " << f.errorString() << " (" << f.fileName() << ")";
}

void StorageFiles::removeInBackground(const QString& path) {
    const QString file = abs(path);
    if (!QFileInfo::exists(file))
        return;
    if (!noLinkOnWay(file))
        return;
    // The name is freed at once, so a file written there right after this call is never hit by
    // the deletion still running in the background.
    const QString doomed = asideName(file, "del");
    QFile f(file);
    if (!f.rename(doomed)) {
        MLOG << "Error: " << f.errorString() << " (" << file << ")";
        return;
    }
    if (!QThreadPool::globalInstance()->tryStart([doomed] { QFile::remove(doomed); }))
        QFile::remove(doomed);
}

bool StorageFiles::removeFolder(const QString& path) {
    const QString target = abs(path);
    if (!noLinkOnWay(target))
        return false;
    return present(target) && removeAll(target);
}

bool StorageFiles::moveFolder(const QString& from, const QString& to) {
    const QString src = abs(from);
    const QString dst = abs(to);
    if (!clearWay(src) || !clearWay(QFileInfo(dst).path()))
        return false;
    if (!QFileInfo::exists(src))
        return false;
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
        if (!aside.isEmpty())
            QDir().rename(aside, dst);
        return false;
    }
    if (!aside.isEmpty())
        removeAll(aside);
    return true;
}

void StorageFiles::clearLeftovers() {
    // What a write, a background delete or a folder move leaves when the app is killed in the
    // middle: "<name>.XXXXXX" temporaries of a save, "<name>.del<hex>" and "<name>.old<hex>".
    struct Folder {
        QString path;
        QStringList names;
    };
    const QList<Folder> folders = {
        {QString(), {QStringLiteral("s1.mp3"), QStringLiteral("s2.mp3")}},
        {QStringLiteral("MV4_0"),
         {QStringLiteral("stn.txt"), QStringLiteral("ext.txt"), QStringLiteral("nws.txt"),
          QStringLiteral("log.txt"), QStringLiteral("dta"), QStringLiteral("bkm.txt")}},
        {UPD_UPD, {QStringLiteral("num.txt"), QStringLiteral("dta.zip"), QStringLiteral("dta")}},
    };
    for (const Folder& folder : folders) {
        const QString dir = Storage::path(folder.path);
        if (!noLinkOnWay(dir + QStringLiteral("/x")))
            continue;
        QStringList escaped;
        for (const QString& name : folder.names)
            escaped << QRegularExpression::escape(name);
        const QRegularExpression leftover(QStringLiteral("^(?:%1)\\.(?:[A-Za-z0-9]{6}|del[0-9a-f]+|"
                                                         "old[0-9a-f]+)$")
                                              .arg(escaped.join(QLatin1Char('|'))));
        // System takes in dangling links too.
        const QStringList found = QDir(dir).entryList(QDir::AllEntries | QDir::System |
                                                      QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : found) {
            if (!leftover.match(name).hasMatch())
                continue;
            const QString path = dir + QLatin1Char('/') + name;
            if (removeAll(path))
                MLOG << "Removed the leftover " << path;
            else
                MLOG << "Error: cannot remove the leftover " << path;
        }
    }
}

QString StorageFiles::dta(const QString& name) {
    const QString updated = Storage::path(DTA + name);
    if (QFileInfo::exists(updated))
        return updated;
    return shippedDataFile(name);
}

QString StorageFiles::shippedDataFile(const QString& name) {
    return Storage::appFolder() + QStringLiteral("/dta/") + name;
}
