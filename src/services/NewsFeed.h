#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ContentUrls;
class HttpGet;
class Platform;
class Settings;

// The news feed: fetches the announcement and decides whether the home screen offers it.
class NewsFeed : public QObject {
    Q_OBJECT
public:
    static inline const QString separator = QStringLiteral("@@@@@");

    // Decides in the interface language of `settings`.
    NewsFeed(const ContentUrls& urls, const Platform& platform, const Settings& settings,
             QObject* parent = nullptr);
    ~NewsFeed() override;

    // Starts fetching the news file; returns at once. A fetch still running is abandoned.
    void download();
    // Whether a fetch is still running.
    bool downloading() const { return !m_request.isNull(); }
    // Decides on a fetched news text.
    void downloaded(const QString& text);
    // The text to show in the interface language; empty when the field is missing.
    QString newsText() const;
    // Marks the announcement offered as seen, in storage, so it is not offered again.
    void markSeen();
    // Takes an announcement's fields as a fetch would leave them, offered or not, without
    // asking the server or telling anyone: for a run staged with a given announcement.
    void stage(const QStringList& fields, bool offered);

    // Fields of the last announcement fetched.
    const QStringList& fields() const { return m_fields; }
    bool shouldShow() const { return m_shouldShow; }
    bool otherPlatform() const { return m_opsInvalid; } // not meant for this platform
    bool expired() const { return m_expired; } // past its date, or not meant for this language

    // The longest wait for the connection or for the next bytes of the response.
    int timeoutMs = 20000;
    // The longest the whole fetch may take.
    int deadlineMs = 60000;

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

signals:
    // An announcement is to be offered: the home screen shows its news button.
    void offerChanged();

private:
    void failed(const QString& error);

    const ContentUrls& m_urls;
    const Platform& m_platform;
    const Settings& m_settings;
    QPointer<HttpGet> m_request;
    QStringList m_fields;
    bool m_shouldShow = false;
    bool m_opsInvalid = false;
    bool m_expired = false;
};
