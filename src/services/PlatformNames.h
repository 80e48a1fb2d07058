#pragma once

#include <QString>

// The platform names: "Android", "Ios", "Windows", "Mac", or empty on any other system.
class PlatformNames {
public:
    static inline const QString ANDROID = QStringLiteral("Android");
    static inline const QString IOS = QStringLiteral("Ios");
    static inline const QString WINDOWS = QStringLiteral("Windows");
    static inline const QString MAC = QStringLiteral("Mac");

    // The decision from a system description: the first of "Windows", "Mac", "Linux" (giving
    // Android, desktop Linux included) and "iPhone" that it contains.
    static QString detect(const QString& description);
    // The decision for the system this process runs on.
    static QString running();
};
