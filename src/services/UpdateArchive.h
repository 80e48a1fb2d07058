#pragma once

#include <QString>

// The unpacking of the downloaded data-set archive into the update work folder "MV4_0/upd/",
// within the bounds it holds.
class UpdateArchive {
public:
    // Unpacks the archive at the storage path `archive`; true when every entry was written.
    // The whole archive is checked before anything is written: an entry that is a symbolic
    // link, whose name is absolute, has a ".." part, a backslash or a drive letter, or that
    // would be larger or expand further than the limits allow, refuses the whole archive.
    bool extract(const QString& archive) const;

    // Bounds of one unpacking, so that a hostile archive cannot fill the storage.
    qint64 maxEntryBytes = 32LL << 20;
    qint64 maxTotalBytes = 128LL << 20;
    int maxEntries = 4096;
    // An entry over 1 MiB, or the whole content, may expand at most this many times over its
    // compressed size (zip bombs expand thousands of times).
    qint64 maxRatio = 100;

    // Whether `name` stays inside the folder it is unpacked into.
    static bool isSafeName(const QString& name);
};
