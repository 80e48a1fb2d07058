#pragma once

#include <QString>

// The app's private storage folder and its own read-only folder.
class Storage {
public:
    // Private, per-app, kept across runs; follows XDG_DATA_HOME on Linux.
    static QString root();
    // Absolute path of a path relative to the storage folder.
    static QString path(const QString& relative);
    // The folder that holds the shipped data set "dta/": <prefix>/share/mirvale, the prefix being
    // the executable's folder's parent.
    static QString appFolder();
    // Tests point the app folder elsewhere; empty restores the default.
    static void setAppFolderOverride(const QString& folder);
};
