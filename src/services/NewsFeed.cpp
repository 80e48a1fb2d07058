/*
 * Turns a text file fetched from the news server into a yes or no on offering its announcement.
 * download() starts the request; when that ends, its handler passes the text to downloaded(), or
 * the error to failed(). The text is cut at the separator: field 1 holds the platform, 2 the
 * language, 3 the date, 4 the text shown when the language is "fa" and 5 the text for other
 * languages. The date also serves as the announcement's identity: markSeen() stores it, and
 * downloaded() does not offer an announcement whose date matches the stored one.
 */
#include "services/NewsFeed.h"

#include "platform/HttpGet.h"
#include "platform/Log.h"
#include "services/ContentUrls.h"
#include "services/Platform.h"
#include "services/PlatformNames.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"
#include "services/Strings.h"

#include <QDateTime>
#include <QStringDecoder>

namespace {
// An announcement is a few paragraphs; anything larger is not one.
constexpr qint64 MAX_NEWS_BYTES = 1 << 20;

// Stands in for a body that is not UTF-8 text; it is never offered.
const QString& defaultText() {
    // Split at the separator this gives six fields with a date long past in field 3, so
    // downloaded() works through it as usual and ends in not offering it.
    static const QString text = NewsFeed::separator + QStringLiteral("0") + NewsFeed::separator +
                                QStringLiteral("0") + NewsFeed::separator +
                                QStringLiteral("1-1-2000") + NewsFeed::separator +
                                QStringLiteral("\n") + NewsFeed::separator;
    return text;
}

// A missing or non-numeric field gives 0, which downloaded() treats as no restriction.
unsigned filter(const QStringList& fields, int i) {
    bool ok = false;
    const unsigned n = fields.value(i).trimmed().toUInt(&ok);
    return ok ? n : 0;
}
} // namespace

NewsFeed::NewsFeed(const ContentUrls& urls, const Platform& platform, const Settings& settings,
                   QObject* parent)
    : QObject(parent)
    , m_urls(urls)
    , m_platform(platform)
    , m_settings(settings) {}

NewsFeed::~NewsFeed() {
    delete m_request.data();
}

NewsFeed::Day NewsFeed::parseDay(const QString& field) {
    const QStringList parts = field.split(QLatin1Char('-'));
    auto part = [&parts](int i) {
        bool ok = false;
        const int n = parts.value(i).trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    return {part(0), part(1), part(2)};
}

QDate NewsFeed::date(const Day& d) {
    if (d.year <= 0)
        return {};
    // Months first, then days, as a calendar with day 0 and month 13 counts them.
    const qint64 months = qint64(d.year) * 12 + d.month - 1;
    // Integer division truncates toward zero, so negative counts are shifted to round down.
    // "0-13-2024" gives 24300 months, hence January 2025, and day 0 then steps back to 31 December
    // 2024.
    const int year = int(months >= 0 ? months / 12 : (months - 11) / 12);
    const int month = int(months - qint64(year) * 12) + 1;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    return first.addDays(qint64(d.day) - 1);
}

void NewsFeed::download() {
    // Deleting the old request also ends its connection to the handler below, so its result cannot
    // arrive after the new one's.
    delete m_request.data();
    auto* get = new HttpGet();
    m_request = get;
    get->setMaxBytes(MAX_NEWS_BYTES);
    get->setDeadline(deadlineMs);
    // The announcement comes from the news server itself, never via another host.
    get->setSameOrigin(true);
    connect(get, &HttpGet::finished, this, [this, get](bool ok) {
        get->deleteLater();
        // Cleared before the outcome is handled, so downloading() is already false when
        // offerChanged() reaches a listener.
        m_request.clear();
        if (!ok) {
            failed(get->errorText());
            return;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The conversion to QString runs the decoder, so hasError() tells something only after
        // this line.
        QString text = utf8(get->body());
        if (utf8.hasError()) {
            MLOG << "Nws: the news file is not UTF-8 text";
            text = defaultText();
        }
        downloaded(text);
    });
    get->get(m_urls.news() + QLatin1Char('?') + Strings::random(1, 100), timeoutMs);
}

void NewsFeed::failed(const QString& error) {
    MLOG << "onError: " << error;
    m_shouldShow = false;
}

void NewsFeed::downloaded(const QString& text) {
    m_fields = text.split(separator);
    // Field 3 is read below; the text fields may be missing, and newsText() then returns an empty
    // string.
    if (m_fields.size() < 4) {
        MLOG << "Nws: too few fields in the news file (" << m_fields.size()
             << "); nothing is offered";
        m_shouldShow = false;
        return;
    }

    const unsigned platform = filter(m_fields, 1);
    m_opsInvalid = (platform == 1 && !m_platform.is(PlatformNames::ANDROID)) ||
                   (platform == 2 && !m_platform.is(PlatformNames::IOS));

    const Day day = parseDay(m_fields.at(3));
    const QDate until = date(day);
    if (!until.isValid())
        MLOG << "Nws: \"" << m_fields.at(3).trimmed() << "\" is no date; the news is past";
    // Offered up to the end of the day before its date.
    const bool past =
        !until.isValid() || QDateTime::currentDateTime() > QDateTime(until, QTime(0, 0));

    const unsigned language = filter(m_fields, 2);
    const bool otherLanguage = (language == 1 && m_settings.language != QLatin1String("fa")) ||
                               (language == 2 && m_settings.language != QLatin1String("en"));
    m_expired = past || otherLanguage;

    if (!StorageFiles::exist(StorageFiles::NWS))
        StorageFiles::writeText(StorageFiles::NWS, QString());
    // Compared as numbers, so "01-1-2025" and "1-1-2025" count as the same announcement.
    if (parseDay(StorageFiles::readText(StorageFiles::NWS)) == day) {
        m_shouldShow = false;
        return;
    }
    if (m_expired || m_opsInvalid) {
        m_shouldShow = false;
        return;
    }
    m_shouldShow = true;
    emit offerChanged();
}

QString NewsFeed::newsText() const {
    return m_fields.value(m_settings.language == QLatin1String("fa") ? 4 : 5);
}

void NewsFeed::markSeen() {
    // The date marks this news as seen, so it is not offered again.
    StorageFiles::writeText(StorageFiles::NWS, m_fields.value(3));
    m_shouldShow = false;
}

void NewsFeed::stage(const QStringList& fields, bool offered) {
    m_fields = fields;
    m_shouldShow = offered;
}
