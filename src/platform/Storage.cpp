#include "platform/Storage.h"

#include "platform/Layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString& appFolderOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString Storage::root() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Made once per location rather than on every path asked for: each try is a system call
    // or two. Writes make their own folders, so a root removed later is made again by them.
    static QString made;
    if (dir != made && QDir().mkpath(dir))
        made = dir;
    return dir;
}

QString Storage::path(const QString& relative) {
    return QDir(root()).filePath(relative);
}

QString Storage::appFolder() {
    if (!appFolderOverride().isEmpty())
        return appFolderOverride();
    // The executable's own prefix, in an installed tree and in the build tree alike: nothing
    // else is tried, so that a binary moved without its data set says so instead of reading
    // some other tree's.
    static const QString found = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                 QStringLiteral("/" MIRVALE_APP_DIR_FROM_BIN));
    return found;
}

void Storage::setAppFolderOverride(const QString& folder) {
    appFolderOverride() = folder;
}
