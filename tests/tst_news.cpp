// The news feed against the content server: which announcements are offered, on which platform
// and in which interface language, until when, and what a failed fetch leaves.
#include "AppHarness.h"
#include "ContentServerProcess.h"
#include "interface/home/HomeScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Shell.h"
#include "services/ContentUrls.h"
#include "services/NewsFeed.h"
#include "services/Platform.h"
#include "services/PlatformNames.h"
#include "services/Services.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"
#include "TestSupport.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The leading slash lets the same string be appended to the content root as a file path and name
// the requested path when a fault is set.
const QString NEWS_PATH = QStringLiteral("/news/NwsMV40.txt");
// Marks a row that stores no opened date at all; an empty string would instead write an empty
// file, which has a row of its own.
const QString NONE = QStringLiteral("<none>");

// Writes day, month and year without leading zeros, so 5 March 2031 becomes "5-3-2031".
QString day(const QDate& d) {
    return QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year());
}

// The file starts with a separator, so splitting it leaves field 0 empty: platform is field 1,
// language 2, date 3, Persian text 4 and English text 5. The date keeps a line break on each side,
// as field 3 is later expected to show.
QString newsFile(const QString& platform, const QString& language, const QString& date,
                 const QString& fa = QStringLiteral("خبر"),
                 const QString& en = QStringLiteral("News")) {
    const QString sep = NewsFeed::separator;
    return sep + platform + sep + language + sep + QLatin1Char('\n') + date + QLatin1Char('\n') +
           sep + fa + sep + en;
}

// Takes the addresses, as the shell does at start, from the data set in force.
bool loadUrls(ContentUrls& urls) {
    // The data set must be installed in storage first. A file that cannot be opened or parsed
    // gives false and leaves `urls` unloaded.
    QFile file(StorageFiles::dta(QStringLiteral("urls.xml")));
    XmlDoc xml;
    if (!file.open(QIODevice::ReadOnly) || !xml.parse(file.readAll()))
        return false;
    urls.load(xml);
    return true;
}

// A content root of the test's own holding only the news file, and a feed of its own on it.
class NewsServer {
public:
    NewsServer()
        : server(dir.path()) {}

    // The order matters: the addresses are installed once the server runs, and loadUrls() then
    // reads them back from storage into the `urls` that the feed uses.
    bool start(const TempStorage& storage) {
        if (!server.start())
            return false;
        server.installUrls(storage);
        return loadUrls(urls);
    }

    // Can be called again while the server runs: Truncate replaces the old content, so the next
    // fetch meets the new file. Taking raw bytes lets a test serve content that is not valid
    // UTF-8.
    void setNews(const QByteArray& bytes) {
        QDir().mkpath(dir.path() + QStringLiteral("/news"));
        QFile f(dir.path() + NEWS_PATH);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    void setNews(const QString& text) { setNews(text.toUtf8()); }

    // Members are built in the order declared, and two of them depend on it: `server` takes the
    // path of `dir`, and `feed` is given `urls`, `platform` and `settings`. Keep those ahead of
    // their users.
    QTemporaryDir dir;
    ContentServerProcess server;
    ContentUrls urls;
    Platform platform;
    Settings settings;
    NewsFeed feed{urls, platform, settings};
};

// One fetch, as the reading screen starts it, to its end.
bool fetch(NewsFeed& feed) {
    // True means that the download ended within 20 seconds, not that it succeeded, so callers
    // check shouldShow() afterwards. The wait runs the event loop, which the network reply needs.
    feed.download();
    return QTest::qWaitFor([&feed] { return !feed.downloading(); }, 20000);
}

} // namespace

// Each test builds its own storage and server, so no stored date or fault carries over to the next
// one. The two home screen tests run the whole app and use its feed; the others drive a feed
// directly.
class TstNews : public QObject {
    Q_OBJECT
private slots:
    void offerFollowsFilters_data();
    void offerFollowsFilters();
    void generatedNewsIsOffered();
    void requestAvoidsCaches();
    void textFollowsInterfaceLanguage();
    void tooFewFieldsOfferNothing();
    void notTextIsNeverOffered();
    void failedFetchWithdrawsOffer_data();
    void failedFetchWithdrawsOffer();
    void offerShowsOnCurrentHomeScreen_data();
    void offerShowsOnCurrentHomeScreen();
    void offerWaitsForNextHomeEntry();
};

// The last three columns tell the outcomes apart: a wrong platform sets `opsInvalid` alone, a
// passed date or a wrong language sets `expired` alone, and an announcement opened before sets
// neither although it is not shown.
void TstNews::offerFollowsFilters_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("date");
    // Becomes the platform's name; an empty one stands for a desktop.
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("lng");
    QTest::addColumn<QString>("opened"); // content of nws.txt, or NONE
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<bool>("opsInvalid");

    const QDate today = QDate::currentDate();
    const QDate tomorrow = today.addDays(1);
    const QString next = day(tomorrow);
    const QString desktop;
    const QString fa = QStringLiteral("fa");
    const QString en = QStringLiteral("en");
    // A day past the end of the month before: rolls over into the given date.
    auto overflow = [](const QDate& d) {
        // For 5 March 2031 `before` is 28 February, which gives "33-2-2031", and 33 February is 5
        // March. For a date in January the month becomes 0, that is December of the year before,
        // so the same sum holds.
        const QDate before = QDate(d.year(), d.month(), 1).addDays(-1);
        return QStringLiteral("%1-%2-%3")
            .arg(d.day() + before.daysInMonth())
            .arg(d.month() - 1)
            .arg(d.year());
    };

    QTest::addRow("every platform and language, in a month")
        << "0"
        << "0" << day(today.addDays(30)) << desktop << fa << NONE << true << false << false;
    QTest::addRow("every platform and language, English on Android")
        << "0"
        << "0" << next << PlatformNames::ANDROID << en << NONE << true << false << false;
    QTest::addRow("dated tomorrow")
        << "0"
        << "0" << next << desktop << fa << NONE << true << false << false;
    // The date is the first day without the offer, not the last day with it: today already counts
    // as expired, while tomorrow is still shown.
    QTest::addRow("dated today") << "0"
                                 << "0" << day(today) << desktop << fa << NONE << false << true
                                 << false;
    QTest::addRow("dated yesterday")
        << "0"
        << "0" << day(today.addDays(-1)) << desktop << en << NONE << false << true << false;
    QTest::addRow("day past the month's end rolls over to tomorrow")
        << "0"
        << "0" << overflow(tomorrow) << desktop << fa << NONE << true << false << false;
    QTest::addRow("day past the month's end rolls over to today")
        << "0"
        << "0" << overflow(today) << desktop << fa << NONE << false << true << false;
    // If tomorrow is 5 March 2031 this writes "5-15-2030": month 15 of 2030 is March 2031, so the
    // date must be carried over rather than refused.
    QTest::addRow("month 13 of last year rolls over to tomorrow")
        << "0"
        << "0"
        << QStringLiteral("%1-%2-%3")
               .arg(tomorrow.day())
               .arg(tomorrow.month() + 12)
               .arg(tomorrow.year() - 1)
        << desktop << fa << NONE << true << false << false;
    // Day 0 of this month is the last day of the month before, which is in the past whatever today
    // is, so the row holds on each day of the year.
    QTest::addRow("day 0 is the end of the month before")
        << "0"
        << "0" << QStringLiteral("0-%1-%2").arg(today.month()).arg(today.year()) << desktop << fa
        << NONE << false << true << false;
    // Two parts instead of three do not make a date, and the announcement is then treated as
    // expired, not as one without an end.
    QTest::addRow("no year") << "0"
                             << "0"
                             << QStringLiteral("%1-%2").arg(tomorrow.day()).arg(tomorrow.month())
                             << desktop << fa << NONE << false << true << false;
    QTest::addRow("Android only, on a desktop")
        << "1"
        << "0" << next << desktop << fa << NONE << false << false << true;
    QTest::addRow("Android only, on Android")
        << "1"
        << "0" << next << PlatformNames::ANDROID << fa << NONE << true << false << false;
    QTest::addRow("iOS only, on Android")
        << "2"
        << "0" << next << PlatformNames::ANDROID << fa << NONE << false << false << true;
    QTest::addRow("iOS only, on iOS")
        << "2"
        << "0" << next << PlatformNames::IOS << en << NONE << true << false << false;
    // The filter must still be read as 1, Android only, with the space and the line break around
    // it; otherwise it would count as no filter and Windows would get the offer.
    QTest::addRow("filter with white space")
        << " 1\n"
        << "0" << next << PlatformNames::WINDOWS << fa << NONE << false << false << true;
    // Neither number names a platform or language the feed filters on, so both filters let the
    // announcement through.
    QTest::addRow("other filter numbers mean everyone")
        << "3"
        << "7" << next << PlatformNames::MAC << en << NONE << true << false << false;
    QTest::addRow("filters that are not numbers mean everyone")
        << "x"
        << "-1" << next << desktop << fa << NONE << true << false << false;
    // A language mismatch is reported through `expired`, although the date is still to come;
    // `opsInvalid` is kept for the platform.
    QTest::addRow("Persian only, English interface")
        << "0"
        << "1" << next << desktop << en << NONE << false << true << false;
    QTest::addRow("Persian only, Persian interface")
        << "0"
        << "1" << next << desktop << fa << NONE << true << false << false;
    QTest::addRow("English only, Persian interface")
        << "0"
        << "2" << next << desktop << fa << NONE << false << true << false;
    QTest::addRow("English only, English interface")
        << "0"
        << "2" << next << desktop << en << NONE << true << false << false;
    // The stored text has the line breaks of the news file's date field, and must still match the
    // announcement's date.
    QTest::addRow("opened already")
        << "0"
        << "0" << next << desktop << fa << ("\n" + next + "\n") << false << false << false;
    // For 5 March 2031 the stored text is "05-03-2031" while the news says "5-3-2031". They must
    // count as equal, so comparing the two as plain text would not do.
    QTest::addRow("opened already, written with leading zeros")
        << "0"
        << "0" << next << desktop << fa
        << QStringLiteral("%1-%2-%3")
               .arg(tomorrow.day(), 2, 10, QLatin1Char('0'))
               .arg(tomorrow.month(), 2, 10, QLatin1Char('0'))
               .arg(tomorrow.year())
        << false << false << false;
    // Another stored date does not block the offer: what was opened was a different announcement.
    QTest::addRow("an earlier one opened")
        << "0"
        << "0" << next << desktop << fa << day(today) << true << false << false;
    // Writes an empty file, unlike NONE, and must not be taken for an announcement already opened.
    QTest::addRow("stored date empty")
        << "0"
        << "0" << next << desktop << fa << QString() << true << false << false;
}

void TstNews::offerFollowsFilters() {
    QFETCH(QString, platform);
    QFETCH(QString, language);
    QFETCH(QString, date);
    QFETCH(QString, op);
    QFETCH(QString, lng);
    QFETCH(QString, opened);
    QFETCH(bool, shown);
    QFETCH(bool, expired);
    QFETCH(bool, opsInvalid);

    TempStorage storage;
    NewsServer news;
    QVERIFY(news.start(storage));
    news.setNews(newsFile(platform, language, date));
    if (opened != NONE)
        storage.write(StorageFiles::NWS, opened.toUtf8());
    // Platform and language are set before the fetch because the decision under test is taken when
    // the download ends.
    news.platform.setName(op);
    news.settings.language = lng;
    NewsFeed& feed = news.feed;
    // An offer left from an earlier fetch must not survive a decision against this one.
    feed.stage({}, true);
    // Created after stage(), so that anything stage() emits is not counted with the fetch.
    QSignalSpy offered(&feed, &NewsFeed::offerChanged);

    QVERIFY(fetch(feed));
    QCOMPARE(feed.shouldShow(), shown);
    // Only an offer is told: the home screen then shows its button.
    QCOMPARE(offered.count(), shown ? 1 : 0);
    QCOMPARE(feed.expired(), expired);
    QCOMPARE(feed.otherPlatform(), opsInvalid);
    // Field 3 is kept as it came, line breaks included, even when the date in it was rolled over
    // or refused.
    QCOMPARE(feed.fields().value(3), QLatin1Char('\n') + date + QLatin1Char('\n'));
    // The feed only reads the stored date; an empty file stands in for a missing one.
    QCOMPARE(storage.read(StorageFiles::NWS), opened == NONE ? QByteArray() : opened.toUtf8());
    QVERIFY(QFile::exists(storage.path(StorageFiles::NWS)));
}

// Checks the announcement in the generated content folder rather than one written here, so that
// folder has to exist before the test runs.
void TstNews::generatedNewsIsOffered() {
    Settings settings;
    QVERIFY2(QFile::exists(QStringLiteral(MIRVALE_CONTENT_DIR) + NEWS_PATH),
             "generate the content folder first: tools/content/gen-content.sh build/content");
    TempStorage storage;
    ContentServerProcess server;
    QVERIFY(server.start());
    server.installUrls(storage);
    ContentUrls urls;
    QVERIFY(loadUrls(urls));
    Platform platform;
    NewsFeed feed(urls, platform, settings);

    // The language takes part in the decision, so each one gets a fetch of its own; news limited
    // to one language would fail here for the other.
    for (const QString& lng : {QStringLiteral("fa"), QStringLiteral("en")}) {
        settings.language = lng;
        QVERIFY(fetch(feed));
        QVERIFY2(feed.shouldShow(), qPrintable(lng));
        QVERIFY(feed.newsText().contains(QStringLiteral("www.example.org/mirvale")));
    }
}

void TstNews::requestAvoidsCaches() {
    TempStorage storage;
    NewsServer news;
    QVERIFY(news.start(storage));
    news.setNews(newsFile("0", "0", day(QDate::currentDate().addDays(2))));

    QSet<QString> queries;
    // If the numbers are drawn evenly from 1 to 100, six equal ones have a chance of one in ten
    // thousand million, so the final check on `queries` does not fail by accident in practice.
    for (int i = 0; i < 6; ++i)
        QVERIFY(fetch(news.feed));
    static const QRegularExpression target(QStringLiteral("^GET /news/NwsMV40\\.txt\\?(\\d+)$"));
    const QStringList log = news.server.log();
    // One logged request for each fetch: a retry or an extra request would show here.
    QCOMPARE(log.size(), 6);
    for (const QString& line : log) {
        const auto m = target.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        const int n = m.captured(1).toInt();
        QVERIFY(n >= 1 && n <= 100);
        queries.insert(m.captured(1));
    }
    QVERIFY(queries.size() > 1);
}

void TstNews::textFollowsInterfaceLanguage() {
    TempStorage storage;
    NewsServer news;
    QVERIFY(news.start(storage));
    const QString date = day(QDate::currentDate().addDays(2));
    news.setNews(newsFile("0", "0", date, QStringLiteral("نسخهٔ تازه (www.example.org)"),
                          QStringLiteral("A new version (www.example.org)")));
    QVERIFY(fetch(news.feed));
    // No fetch comes between the two languages: newsText() has to choose the field when it is
    // called.
    news.settings.language = QStringLiteral("fa");
    QCOMPARE(news.feed.newsText(), QStringLiteral("نسخهٔ تازه (www.example.org)"));
    news.settings.language = QStringLiteral("en");
    QCOMPARE(news.feed.newsText(), QStringLiteral("A new version (www.example.org)"));

    // Without the English field the English interface shows an empty text.
    const QString sep = NewsFeed::separator;
    // Ends after field 4, so there is no field 5 for English. The date has no line breaks this
    // time and must be accepted all the same. The interface is still English when this file is
    // fetched.
    news.setNews(sep + "0" + sep + "0" + sep + date + sep + QStringLiteral("فقط فارسی"));
    QVERIFY(fetch(news.feed));
    QVERIFY(news.feed.shouldShow());
    QCOMPARE(news.feed.newsText(), QString());
    news.settings.language = QStringLiteral("fa");
    QCOMPARE(news.feed.newsText(), QStringLiteral("فقط فارسی"));
}

void TstNews::tooFewFieldsOfferNothing() {
    TempStorage storage;
    NewsServer news;
    QVERIFY(news.start(storage));
    news.setNews(newsFile("0", "0", day(QDate::currentDate().addDays(2))));
    QVERIFY(fetch(news.feed));
    QVERIFY(news.feed.shouldShow());

    const QString sep = NewsFeed::separator;
    // Splits into three fields, an empty one and the two filters, with no date. The good fetch
    // before it makes sure there is an offer to withdraw.
    news.setNews(sep + "0" + sep + "0");
    QVERIFY(fetch(news.feed));
    QVERIFY(!news.feed.shouldShow());
}

void TstNews::notTextIsNeverOffered() {
    TempStorage storage;
    NewsServer news;
    QVERIFY(news.start(storage));
    QByteArray bytes = newsFile("0", "0", day(QDate::currentDate().addDays(2))).toUtf8();
    // These bytes cannot occur in this order in UTF-8. The fields ahead of them are well formed,
    // yet the whole file must be refused.
    bytes.append("\xff\xfe\x80");
    news.setNews(bytes);
    news.feed.stage({}, true);

    // Has to come before the fetch. Qt also fails the test if the message does not appear, so this
    // checks the log as well as hiding it.
    QTest::ignoreMessage(QtInfoMsg, "Nws: the news file is not UTF-8 text");
    QVERIFY(fetch(news.feed));
    QVERIFY(!news.feed.shouldShow());
    QVERIFY(news.feed.expired());
    QCOMPARE(news.feed.fields().value(3), QStringLiteral("1-1-2000"));
    news.settings.language = QStringLiteral("en");
    QCOMPARE(news.feed.newsText(), QString());
}

void TstNews::failedFetchWithdrawsOffer_data() {
    QTest::addColumn<QString>("fault");
    // A pattern for the expected log line; an empty one means that no message is awaited, as for
    // an empty body.
    QTest::addColumn<QString>("logged");

    QTest::addRow("server error") << "status=503"
                                  << "^onError: ";
    QTest::addRow("missing file") << "status=404"
                                  << "^onError: ";
    QTest::addRow("stalled") << "stall=10"
                             << "^onError: ";
    QTest::addRow("cut off") << "drop=20"
                             << "^onError: ";
    QTest::addRow("empty") << "size=0" << QString();
}

void TstNews::failedFetchWithdrawsOffer() {
    QFETCH(QString, fault);
    QFETCH(QString, logged);

    TempStorage storage;
    NewsServer news;
    QVERIFY(news.start(storage));
    news.setNews(newsFile("0", "0", day(QDate::currentDate().addDays(2))));
    QVERIFY(fetch(news.feed));
    QVERIFY(news.feed.shouldShow());

    QVERIFY(news.server.setFault(NEWS_PATH, fault));
    // Ends the stalled download after 2.5 seconds, well inside the 20 seconds that fetch() waits.
    news.feed.timeoutMs = 2500;
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(logged));
    // True here as well, since a failed download also ends; the withdrawn offer is what shows the
    // failure.
    QVERIFY(fetch(news.feed));
    QVERIFY(!news.feed.shouldShow());

    // The next visit of the reading screen decides again.
    QVERIFY(news.server.reset());
    QVERIFY(fetch(news.feed));
    QVERIFY(news.feed.shouldShow());
}

void TstNews::offerShowsOnCurrentHomeScreen_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("shown");

    QTest::addRow("offered") << "0" << true;
    QTest::addRow("English only, Persian interface") << "2" << false;
}

void TstNews::offerShowsOnCurrentHomeScreen() {
    QFETCH(QString, language);
    QFETCH(bool, shown);

    AppHarness app;
    NewsServer news;
    QVERIFY(news.server.start());
    // Goes into the app's storage before start(), when the app takes its addresses. The feed
    // inside `news` stays unused: the app's own feed is under test.
    news.server.installUrls(app.storage());
    news.setNews(newsFile("0", language, day(QDate::currentDate().addDays(3))));
    // As on a later home entry in a run: the screen comes alive without its entry animation.
    AppHarness::current().durations().home = 0;
    QVERIFY(app.start());
    QVERIFY(app.waitForScreen(QStringLiteral("hme")));
    auto* home = qobject_cast<Home::HomeScreen*>(app.screen());
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(home->isLive(), 10000);
    Node* button = home->child(QStringLiteral("btnNws"));
    QVERIFY(button);
    QVERIFY(!button->isVisible());

    // The home screen is current when the news arrives: the button shows at once.
    QVERIFY(fetch(app.services().news()));
    QCOMPARE(app.services().news().shouldShow(), shown);
    // No language is set in this test, so the "2" row relies on the app starting with a Persian
    // interface.
    QCOMPARE(button->isVisible(), shown);
}

void TstNews::offerWaitsForNextHomeEntry() {
    AppHarness app;
    NewsServer news;
    QVERIFY(news.server.start());
    news.server.installUrls(app.storage());
    news.setNews(newsFile("0", "0", day(QDate::currentDate().addDays(3))));
    AppHarness::current().durations().home = 0;
    QVERIFY(app.start());
    QVERIFY(app.waitForScreen(QStringLiteral("hme")));
    app.app()->go(QStringLiteral("shw"));
    QVERIFY(app.waitForScreen(QStringLiteral("shw")));

    // The news arrives while the reading screen is current; the next home screen offers it.
    QVERIFY(fetch(app.services().news()));
    QVERIFY(app.services().news().shouldShow());
    // There is no fetch after this, so the new home screen has to take the offer from the state
    // the feed already holds.
    app.app()->go(QStringLiteral("hme"), true);
    QVERIFY(app.waitForScreen(QStringLiteral("hme")));
    // Taken after the return to home, as the screen that was current before the reading screen may
    // not be the one shown now.
    auto* home = qobject_cast<Home::HomeScreen*>(app.screen());
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(home->isLive(), 10000);
    QVERIFY(home->child(QStringLiteral("btnNws"))->isVisible());
}

// The class with Q_OBJECT is defined in this source file, so the moc output is included after it
// here; without it the test would not link.
QTEST_MAIN(TstNews)
#include "tst_news.moc"
