/*
 * Fetches the news text, splits it at the separator and sets the flags that decide whether it is
 * offered. download() keeps one request at a time; its outcome goes to failed() or to
 * downloaded(), which checks platform, date, language and the day stored in Fil::NWS. An open home
 * screen is told at once; otherwise the result waits in the static fields, from which getNwsTxt()
 * reads the text.
 */
#include "ast/Nws.h"

#include "app/hme/Hme.h"
#include "app/Pth.h"
#include "app/Screen.h"
#include "ast/Fil.h"
#include "ast/Ops.h"
#include "ast/Settings.h"
#include "ast/Str.h"
#include "ast/Url.h"
#include "platform/HttpGet.h"
#include "platform/Log.h"
#include "platform/RunState.h"

#include <QDateTime>
#include <QPointer>
#include <QStringDecoder>

namespace {
// An announcement is a few paragraphs; anything larger is not one.
constexpr qint64 MAX_NEWS_BYTES = 1 << 20;
constexpr int TIMEOUT_MS = 20000;

QPointer<HttpGet> request;

// Stands in for a body that is not UTF-8 text; it is never offered.
const QString& defaultText() {
    static const QString text = Nws::separator + QStringLiteral("0") + Nws::separator +
                                QStringLiteral("0") + Nws::separator + QStringLiteral("1-1-2000") +
                                Nws::separator + QStringLiteral("\n") + Nws::separator;
    return text;
}

// A missing, negative or non-numeric field counts as 0, which restricts nothing.
unsigned filter(const QStringList& fields, int i) {
    bool ok = false;
    const unsigned n = fields.value(i).trimmed().toUInt(&ok);
    return ok ? n : 0;
}
} // namespace

QStringList Nws::rawNwsAry;
bool Nws::shouldShow = false;
bool Nws::opsInvalid = false;
bool Nws::expired = false;
int Nws::timeoutMs = TIMEOUT_MS;

MIRVALE_RUN_RESET([] {
    delete request.data();
    Nws::rawNwsAry.clear();
    Nws::shouldShow = Nws::opsInvalid = Nws::expired = false;
    Nws::timeoutMs = TIMEOUT_MS;
})

Nws::Day Nws::parseDay(const QString& field) {
    // Parts beyond the third are ignored. A leading minus acts as a separator: "-1-2-2000" gives
    // day 0, month 1, year 2.
    const QStringList parts = field.split(QLatin1Char('-'));
    auto part = [&parts](int i) {
        bool ok = false;
        const int n = parts.value(i).trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    return {part(0), part(1), part(2)};
}

QDate Nws::date(const Day& d) {
    if (d.year <= 0)
        return {};
    // Months first, then days, as a calendar with day 0 and month 13 counts them.
    const qint64 months = qint64(d.year) * 12 + d.month - 1;
    // Division rounds toward zero, so negative counts are shifted to round down; -1 gives year -1
    // and month 12 instead of month 0.
    const int year = int(months >= 0 ? months / 12 : (months - 11) / 12);
    const int month = int(months - qint64(year) * 12) + 1;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    return first.addDays(qint64(d.day) - 1);
}

bool Nws::downloading() {
    return !request.isNull();
}

void Nws::download(const Settings& settings) {
    // Deleting the old request also drops its connection, so a late answer cannot overwrite the
    // new one's.
    delete request.data();
    auto* get = new HttpGet();
    request = get;
    get->setMaxBytes(MAX_NEWS_BYTES);
    // `settings` is held by reference until the answer comes, so it must outlive the fetch; the
    // language is read only then.
    QObject::connect(get, &HttpGet::finished, get, [get, &settings](bool ok) {
        // The request is still emitting its signal here, so its deletion is deferred; its body and
        // error text stay readable below.
        get->deleteLater();
        request.clear();
        if (!ok) {
            failed(get->errorText());
            return;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder converts lazily: storing into a QString runs it, and only then can
        // hasError() report anything.
        QString text = utf8(get->body());
        if (utf8.hasError()) {
            MLOG << "Nws: the news file is not UTF-8 text";
            text = defaultText();
        }
        downloaded(text, settings.lng);
    });
    get->get(Url::NEWS + QLatin1Char('?') + Str::random(1, 100), timeoutMs);
}

void Nws::failed(const QString& error) {
    MLOG << "onError: " << error;
    shouldShow = false;
}

void Nws::downloaded(const QString& text, const QString& lng) {
    rawNwsAry = text.split(separator);
    // Fields 1 to 3 are read below without a further check; the texts in 4 and 5 may be missing.
    if (rawNwsAry.size() < 4) {
        MLOG << "Nws: too few fields in the news file (" << rawNwsAry.size()
             << "); nothing is offered";
        shouldShow = false;
        return;
    }

    const unsigned platform = filter(rawNwsAry, 1);
    opsInvalid =
        (platform == 1 && Ops::op != Ops::ANDROID) || (platform == 2 && Ops::op != Ops::IOS);

    const Day day = parseDay(rawNwsAry.at(3));
    const QDate until = date(day);
    if (!until.isValid())
        MLOG << "Nws: \"" << rawNwsAry.at(3).trimmed() << "\" is no date; the news is past";
    // Offered up to the end of the day before its date.
    const bool past =
        !until.isValid() || QDateTime::currentDateTime() > QDateTime(until, QTime(0, 0));

    const unsigned language = filter(rawNwsAry, 2);
    const bool otherLanguage = (language == 1 && lng != QLatin1String("fa")) ||
                               (language == 2 && lng != QLatin1String("en"));
    expired = past || otherLanguage;

    // Creates the file empty so that readTxt() does not log an error; its day then reads as 0-0-0.
    if (!Fil::exist(Fil::NWS))
        Fil::writeTxt(Fil::NWS, QString());
    // Compares numbers, not text, so a stored "01-1-2000" matches "1-1-2000".
    if (parseDay(Fil::readTxt(Fil::NWS)) == day) {
        shouldShow = false;
        return;
    }
    if (expired || opsInvalid) {
        shouldShow = false;
        return;
    }
    shouldShow = true;
    Screen* pge = Pth::thsPge();
    if (pge && pge->objectName() == QLatin1String("hme"))
        if (auto* home = qobject_cast<hme::Hme*>(pge))
            home->updateNews();
}

QString Nws::getNwsTxt(const QString& lng) {
    return rawNwsAry.value(lng == QLatin1String("fa") ? 4 : 5);
}
