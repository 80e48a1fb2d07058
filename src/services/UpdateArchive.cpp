#include "services/UpdateArchive.h"

#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/ZipArchive.h"
#include "services/StorageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace {
// Room left in storage after unpacking, for the settings and the recordings.
constexpr qint64 SPARE_BYTES = 16LL << 20;
// Text compresses some ten times at best; a zip bomb thousands of times. Entries smaller than
// the floor are not held to the ratio: a little repetitive text may compress further.
constexpr qint64 RATIO_FLOOR = 1LL << 20;

// Whether `size` bytes expand more than `maxRatio` allows over `compressed` bytes.
bool overRatio(qint64 size, qint64 compressed, qint64 maxRatio) {
    return size > RATIO_FLOOR && size / qMax<qint64>(compressed, 1) >= maxRatio;
}

// True when no existing part of `file` below `root` is a symbolic link, so a write cannot be
// led outside `root` by something already on disk.
bool noLinkBelow(const QString& root, const QString& file) {
    QString path = root;
    const QStringList parts = file.mid(root.size() + 1).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isSymLink())
            return false;
        if (!info.exists())
            return true;
    }
    return true;
}
} // namespace

bool UpdateArchive::isSafeName(const QString& name) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)) || drive.match(name).hasMatch())
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

bool UpdateArchive::extract(const QString& archive) const {
    QFile in(StorageFiles::abs(archive));
    if (!in.open(QIODevice::ReadOnly)) {
        MLOG << "Zip: cannot open the archive: " << in.errorString() << " (" << in.fileName()
             << ")";
        return false;
    }
    if (in.size() > maxTotalBytes) {
        MLOG << "Zip: the archive of " << in.size() << " bytes is over the limit";
        return false;
    }
    ZipArchive zip;
    if (!zip.open(in.readAll())) {
        MLOG << "Zip: not a readable archive: " << zip.errorString() << " (" << in.fileName()
             << ")";
        return false;
    }
    in.close();

    const auto& entries = zip.entries();
    if (entries.size() > maxEntries) {
        MLOG << "Zip: refused, " << entries.size() << " entries are over the limit";
        return false;
    }
    qint64 total = 0;
    qint64 compressed = 0;
    for (const ZipArchive::Entry& entry : entries) {
        if (entry.isSymlink) {
            MLOG << "Zip: refused, symbolic link entry \"" << entry.name << "\"";
            return false;
        }
        if (!isSafeName(entry.name)) {
            MLOG << "Zip: refused, unsafe entry name \"" << entry.name << "\"";
            return false;
        }
        if (entry.size > maxEntryBytes) {
            MLOG << "Zip: refused, entry \"" << entry.name << "\" of " << entry.size
                 << " bytes is over the limit";
            return false;
        }
        if (overRatio(entry.size, entry.compressedSize, maxRatio)) {
            MLOG << "Zip: refused, entry \"" << entry.name << "\" of " << entry.size
                 << " bytes expands over " << maxRatio << " times its compressed "
                 << entry.compressedSize << " bytes";
            return false;
        }
        total += entry.size;
        compressed += entry.compressedSize;
        if (total > maxTotalBytes) {
            MLOG << "Zip: refused, the content is over the limit of " << maxTotalBytes << " bytes";
            return false;
        }
    }
    if (overRatio(total, compressed, maxRatio)) {
        MLOG << "Zip: refused, the content of " << total << " bytes expands over " << maxRatio
             << " times its compressed " << compressed << " bytes";
        return false;
    }

    const QString upd = Storage::path(StorageFiles::UPD_UPD);
    if (!StorageFiles::clearWay(upd) || !QDir().mkpath(upd)) {
        MLOG << "Zip: cannot create " << upd;
        return false;
    }
    const QStorageInfo volume(upd);
    if (volume.isValid() && volume.bytesAvailable() >= 0 &&
        volume.bytesAvailable() < total + SPARE_BYTES) {
        MLOG << "Zip: refused, " << total << " bytes do not fit into the free storage";
        return false;
    }
    // The work folder itself must not be a link that leads the writes out of storage.
    const QString root = QFileInfo(upd).canonicalFilePath();
    if (root !=
        QFileInfo(Storage::root()).canonicalFilePath() + QLatin1Char('/') + StorageFiles::UPD_UPD) {
        MLOG << "Zip: refused, " << upd << " leads outside the storage folder";
        return false;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const ZipArchive::Entry& entry = entries.at(i);
        if (entry.size == 0)
            continue; // a folder entry or an empty file
        const QString file = QDir::cleanPath(root + QLatin1Char('/') + entry.name);
        if (!file.startsWith(root + QLatin1Char('/')) || !noLinkBelow(root, file)) {
            MLOG << "Zip: refused, entry \"" << entry.name << "\" leads outside " << root;
            return false;
        }
        QByteArray content;
        if (!zip.read(i, &content)) {
            MLOG << "Zip: entry \"" << entry.name << "\" cannot be read: " << zip.errorString();
            return false;
        }
        if (!StorageFiles::writeBytes(file, content))
            return false;
    }
    return true;
}
