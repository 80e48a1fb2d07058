#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class Settings;

// The news feed: fetches the announcement and decides whether the home screen offers it.
class Nws {
public:
    static inline const QString separator = QStringLiteral("@@@@@");

    static QStringList rawNwsAry; // fields of the last announcement fetched
    static bool shouldShow;
    static bool opsInvalid; // not meant for this platform
    static bool expired;    // past its date, or not meant for this interface language
    // The longest wait for the connection or for the next bytes of the response.
    static int timeoutMs;

    // Starts fetching the news file; returns at once. A fetch still running is abandoned. The
    // text is decided on in the interface language of `settings` when it has come.
    static void download(const Settings& settings);
    // Whether a fetch is still running.
    static bool downloading();
    // Decides on a fetched news text for the interface language `lng`.
    static void downloaded(const QString& text, const QString& lng);
    // The text to show in the interface language `lng`; empty when the field is missing.
    static QString getNwsTxt(const QString& lng);

    // Day, month and year of a date field such as "1-1-2000"; missing or non-numeric parts are 0.
    struct Day {
        int day = 0;
        int month = 0;
        int year = 0;
        bool operator==(const Day& o) const {
            return day == o.day && month == o.month && year == o.year;
        }
    };
    static Day parseDay(const QString& field);
    // The calendar date, with days and months outside their range rolled over into the
    // neighbouring month or year; invalid when no such date exists (no year).
    static QDate date(const Day& day);

private:
    static void failed(const QString& error);
};
