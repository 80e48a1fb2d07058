#pragma once

#include <QString>

// The platform names: "Android", "Ios", "Windows", "Mac", or empty on any other system.
class PlatformNames {
public:
    static inline const QString ANDROID = QStringLiteral("Android");
    static inline const QString IOS = QStringLiteral("Ios");
    static inline const QString WINDOWS = QStringLiteral("Windows");
    static inline const QString MAC = QStringLiteral("Mac");

    // The decision from a system description; desktop Linux is not Android.
    // productType is QSysInfo::productType(): "android" on Android, a distribution name on
    // desktop Linux.
    static QString detect(const QString& description, const QString& productType);
    // The decision for the system this process runs on.
    static QString running();
};
