#include "platform/Storage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
    static const QString found = [] {
        const QString bin = QCoreApplication::applicationDirPath();
        const QStringList candidates = {bin, bin + "/../share/mirvale", bin + "/..",
                                        QStringLiteral(MIRVALE_SOURCE_DIR)};
        for (const QString& c : candidates) {
            if (QFileInfo::exists(c + "/dta/urls.xml"))
                return QDir(c).canonicalPath();
        }
        return QStringLiteral(MIRVALE_SOURCE_DIR);
    }();
    return found;
}

void Storage::setAppFolderOverride(const QString& folder) {
    appFolderOverride() = folder;
}
