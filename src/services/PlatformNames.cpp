#include "services/PlatformNames.h"

#include <QSysInfo>

QString PlatformNames::detect(const QString& description) {
    if (description.contains(QLatin1String("Windows")))
        return WINDOWS;
    if (description.contains(QLatin1String("Mac")))
        return MAC;
    // Any Linux counts as Android, a desktop distribution too: the desktop window then offers
    // what the app offers on Android (the speed button, Android's news, its e-mail subject).
    if (description.contains(QLatin1String("Linux")))
        return ANDROID;
    if (description.contains(QLatin1String("iPhone")))
        return IOS;
    return QString();
}

QString PlatformNames::running() {
    // Qt's names for the systems, put into the words the detection looks for.
    const QString type = QSysInfo::productType();
    QString description = QSysInfo::prettyProductName();
    if (QSysInfo::kernelType() == QLatin1String("linux"))
        description += QStringLiteral(" Linux");
    if (type == QLatin1String("macos") || type == QLatin1String("osx"))
        description += QStringLiteral(" Mac");
    if (type == QLatin1String("ios"))
        description += QStringLiteral(" iPhone");
    return detect(description);
}
