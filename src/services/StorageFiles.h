#pragma once

#include <QString>
#include <QStringList>

// File operations on the app's private storage folder (paths relative to it) and the data-file
// lookup. Failures are written to the debug log only.
class StorageFiles {
public:
    static inline const QString STN = QStringLiteral("MV4_0/stn.txt");
    static inline const QString EXT = QStringLiteral("MV4_0/ext.txt");
    static inline const QString NWS = QStringLiteral("MV4_0/nws.txt");
    static inline const QString UPD_LOG = QStringLiteral("MV4_0/log.txt");
    static inline const QString UPD_UPD = QStringLiteral("MV4_0/upd");
    static inline const QString UPD_NUM = QStringLiteral("MV4_0/upd/num.txt");
    static inline const QString UPD_DTA = QStringLiteral("MV4_0/dta");
    // The updated data files' folder, with its closing slash.
    static inline const QString DTA = QStringLiteral("MV4_0/dta/");

    // The two recitation slot files, as absolute paths.
    static QString s1();
    static QString s2();

    static void writeList(const QString& path, const QStringList& list);
    static QStringList readList(const QString& path);
    // Writes go to storage only: a symbolic link found on the way, or in the file's place, is
    // removed first (see clearWay).
    static bool writeText(const QString& path, const QString& text);
    static bool writeBytes(const QString& path, const QByteArray& bytes);
    // Creates a file that holds start values only. Unlike the writes above it is not forced to
    // disk: a copy that a crash loses or cuts short reads as those same start values. Leaves
    // a file that exists already as it is.
    static bool writeFirst(const QString& path, const QString& text);
    static QString readText(const QString& path);
    static bool exist(const QString& path);
    // Deletes an absolute file path at once.
    static void del(const QString& file);
    // Starts deleting a storage file in the background; nobody waits for it.
    static void removeInBackground(const QString& path);
    // Deletes the folder at `path` with everything in it, or what else stands there; a symbolic
    // link is removed itself, never followed. False when nothing was there.
    static bool removeFolder(const QString& path);
    static bool moveFolder(const QString& from, const QString& to);
    // Removes what an interrupted save, background delete or folder move left next to the
    // storage files; called once at start, before anything is written. Links are not followed.
    static void clearLeftovers();
    // Location of a data file: the updated copy in storage when it exists, else the shipped one.
    static QString dta(const QString& name);
    // Location of the shipped copy of a data file.
    static QString shippedDataFile(const QString& name);

    static QString abs(const QString& path);
    // Removes, and logs, every symbolic link on the way from the storage folder to `path`, the
    // last part included, so that a write there stays in storage. False when one cannot go.
    static bool clearWay(const QString& path);
};
