#pragma once

#include <QString>
#include <QStringList>

// The settings record. The first five fields are stored, in this order, in the settings file;
// the fields hold their start values until load().
class Settings {
public:
    QString language = QStringLiteral("fa");     // interface language: "fa", "en"
    QString textLanguage = QStringLiteral("ar"); // reading text language: "ar", "fa", "en"
    QString persianReader = QStringLiteral("1"); // Persian reader "1".."5"
    QString textSize = QStringLiteral("m");      // text size "s", "m", "l"
    QString reciter = QStringLiteral("1");       // Arabic reciter "1".."3"
    QString audioMode = QStringLiteral("con");   // audio mode "con", "pge" (not stored)
    QString speed = QStringLiteral("r");         // speed "r", "f" (not stored)

    // The stored fields as the settings file lists them.
    QStringList stored() const;
    // A field missing from the list, or holding a value outside its list, takes its start value.
    void setStored(const QStringList& list);

    // Reads the settings file; a first start writes the start values there first.
    void load();
    void save() const;
    // Writes the file only when it holds other values than these.
    void saveIfChanged() const;
};
