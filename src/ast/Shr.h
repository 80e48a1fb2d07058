#pragma once

#include <QRectF>
#include <QString>

// The share service: hands a text to the device's share sheet where one exists.
class Shr {
public:
    // False until init() has found a share sheet; callers check it before sharing.
    static bool isSupported;

    static inline const QString TITLE = QStringLiteral("share with...");
    // Where a pop-over sheet points, in design units of the 600 x 1000 surface.
    static inline const QRectF ANCHOR = QRectF(447, 937, 50, 40);

    static void init();
    // Opens the sheet with the text, no image and an empty link. Returns at once.
    static void shareTxt(const QString& txt);
};
