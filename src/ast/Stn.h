#pragma once

#include <QString>
#include <QStringList>

// The settings record. The first five fields are stored, in this order, in the settings file.
class Stn {
public:
    static QString lng;    // interface language: "fa", "en"
    static QString shwLng; // reading text language: "ar", "fa", "en"
    static QString stnFar; // Persian reader "1".."5"
    static QString stnSiz; // text size "s", "m", "l"
    static QString stnQry; // Arabic reciter "1".."3"
    static QString stnAud; // audio mode "con", "pge" (not stored)
    static QString spd;    // speed "r", "f" (not stored)

    static QStringList getSettings();
    // A field missing from the list, or holding a value outside its list, takes its start value.
    static void setSettings(const QStringList& list);
    static void save();
    // Start values of every field, as at a fresh start of the app.
    static void reset();
};
