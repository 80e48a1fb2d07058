#include "services/PlatformNames.h"

#include <QSysInfo>

QString PlatformNames::detect(const QString& description, const QString& productType) {
    if (description.contains(QLatin1String("Windows")))
        return WINDOWS;
    if (description.contains(QLatin1String("Mac")))
        return MAC;
    // Android describes itself as Linux; a desktop Linux distribution does too but is not Android.
    if (description.contains(QLatin1String("Linux")) && productType == QLatin1String("android"))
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
    return detect(description, type);
}
