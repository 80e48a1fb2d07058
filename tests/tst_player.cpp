/*
 * Drives the reading screen's footer player by taps in a running app, with recordings served by a
 * separate content server process. One server serves the whole run, while each test gets its own
 * app, and init() clears what an earlier test left on the server. Tests first call enter(), which
 * goes from the home screen to chapter 2, page 3, and then tap parts found by object name.
 * Fetching, playback and animations finish later, so their results are polled with the QTRY
 * macros, and plain checks follow once a polled one has settled the state.
 */
#include "AppHarness.h"
#include "ContentServerProcess.h"

#include "interface/home/HomeScreen.h"
#include "interface/reading/AudioButton.h"
#include "interface/reading/LanguageButton.h"
#include "interface/reading/PageTextBlock.h"
#include "interface/reading/PlayButton.h"
#include "interface/reading/PlayerStatus.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/reading/SeekBar.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "platform/PcmPlayer.h"
#include "services/DataSet.h"
#include "services/QuranPages.h"
#include "services/Recitation.h"
#include "services/Selection.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"

#include "TestMain.h"

#include <QFile>
#include <QtTest>

using Reading::ReadingScreen;

// The player as the reading screen's footer opens and closes it, against the content server.
class TstPlayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingFetchesAndPlaysThePage();
    void playButtonPausesAndResumes();
    void closingRestoresTheFooter();
    void failedFetchShowsInTheCover_data();
    void failedFetchShowsInTheCover();
    void onlyArabicAndPersianWhileOpen();

private:
    Node* part(const QString& name) const;
    void tapPart(const QString& name);
    ReadingScreen* enter(const QString& language);
    QStringList recordings();

    // Declared before m_app, so it is destroyed after it and the app never outlives its server.
    ContentServerProcess m_server;
    std::unique_ptr<AppHarness> m_app;
};

void TstPlayer::initTestCase() {
    QVERIFY(m_server.start());
}

void TstPlayer::init() {
    // Faults and log lines live in the shared server process, so without these two calls a 503 or
    // a delay set by one test would reach the next.
    QVERIFY(m_server.reset());
    QVERIFY(m_server.clearLog());
    m_app = std::make_unique<AppHarness>();
    // The URLs go into this app's own storage, and the entry durations are zeroed, before start(),
    // so the app comes up with both in place.
    m_server.installUrls(m_app->storage());
    AppHarness::current().durations().home = 0;
    AppHarness::current().durations().reading = 0;
    QVERIFY(m_app->start());
}

// The player is destroyed while the app still exists, and only then the app. The guards cover an
// init() that stopped before either was made.
void TstPlayer::cleanup() {
    if (m_app && m_app->player())
        m_app->player()->destroy();
    m_app.reset();
}

// Searches all descendants of the current screen, and gives null when there is no screen or no
// such name. Callers that dereference the result directly rely on the name existing.
Node* TstPlayer::part(const QString& name) const {
    Screen* screen = m_app->screen();
    return screen ? screen->findChild<Node>(name) : nullptr;
}

// A failed check here records the failure but returns from this helper only, so the calling test
// carries on to its next statement.
void TstPlayer::tapPart(const QString& name) {
    Node* node = part(name);
    QVERIFY2(node && node->isVisible(), qPrintable(name + " is not shown"));
    AppHarness::tap(node);
}

// Log lines for recordings only. Since init() clears the log, they all belong to the current test.
QStringList TstPlayer::recordings() {
    return m_server.log().filter(QStringLiteral("/Audio-quran/"));
}

// Gives null if either screen is not live within 10 s or the app chose another kind of player than
// the run is for. Callers must check the result before going on.
ReadingScreen* TstPlayer::enter(const QString& language) {
    AppHarness::current().settings().textLanguage = language;
    if (!QTest::qWaitFor(
            [this] {
                // The cast gives null while another screen is current, so the wait simply goes on.
                auto* home = qobject_cast<Home::HomeScreen*>(m_app->screen());
                return home && home->isLive();
            },
            10000))
        return nullptr;
    // Without this check a run meant for one kind of player could pass while exercising the other.
    if (m_app->player()->isNative() != TestPlayer::native()) {
        qWarning("the app chose the %s player",
                 m_app->player()->isNative() ? "native" : "in-process");
        return nullptr;
    }
    // The selection is set directly instead of through the selector, and must be in place before
    // btnOk opens the reading screen.
    AppHarness::current().selection().chapter = 2;
    AppHarness::current().selection().page = 3;
    AppHarness::tap(m_app->screen()->child<Node>(QStringLiteral("btnOk")));
    const bool live = QTest::qWaitFor(
        [this] {
            auto* s = qobject_cast<ReadingScreen*>(m_app->screen());
            return s && s->isLive();
        },
        10000);
    return live ? qobject_cast<ReadingScreen*>(m_app->screen()) : nullptr;
}

void TstPlayer::openingFetchesAndPlaysThePage() {
    AppHarness::current().settings().language = QStringLiteral("en");
    ReadingScreen* screen = enter(QStringLiteral("ar"));
    QVERIFY(screen);
    // A slot file of another page left from an earlier opening is not played.
    QFile stale(StorageFiles::s1());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are no recording. The request checked at the end of the test shows that
    // the page was fetched although this file existed.
    stale.write(QByteArray(4096, 'x'));
    stale.close();

    auto* aud = screen->child<Reading::AudioButton>(QStringLiteral("btnAud"));
    auto* cvr = screen->child<Reading::PlayerStatus>(QStringLiteral("cvr"));
    tapPart(QStringLiteral("btnAud"));
    QTRY_COMPARE(aud->state(), QStringLiteral("stp"));
    QVERIFY(part(QStringLiteral("player"))->isVisible());
    QVERIFY(!part(QStringLiteral("selPge"))->isVisible());
    QVERIFY(part(QStringLiteral("btnLn3"))->isVisible());
    QVERIFY(part(QStringLiteral("btnBck"))->isVisible());

    auto* ply = screen->child<Reading::PlayButton>(QStringLiteral("btnPly"));
    QTRY_VERIFY_WITH_TIMEOUT(ply->isVisible(), 15000);
    // The button's state names what a tap will do: "pus" while playing, "ply" while paused.
    QCOMPARE(ply->state(), QStringLiteral("pus"));
    QTRY_VERIFY_WITH_TIMEOUT(TestPlayer::playing(m_app->player()), 10000);
    QVERIFY(!cvr->isVisible());
    QVERIFY(!part(QStringLiteral("m107"))->isVisible());
    QVERIFY(!part(QStringLiteral("m108"))->isVisible());
    QVERIFY(screen->child<Reading::SeekBar>(QStringLiteral("bar"))->isOn());
    // Linux counts as Android: the speed button shows, and a tap on it chooses the fast speed,
    // which the native player plays at (the in-process one keeps its own).
    Node* speed = part(QStringLiteral("btnSpd"));
    QVERIFY(speed->isVisible());
    const QString language = AppHarness::current().settings().language;
    // The state joins the interface language and the speed, so here it goes from "en_r" to "en_f"
    // and back.
    QCOMPARE(speed->state(), language + QStringLiteral("_r"));
    tapPart(QStringLiteral("btnSpd"));
    QTRY_COMPARE(speed->state(), language + QStringLiteral("_f"));
    QCOMPARE(AppHarness::current().settings().speed, QStringLiteral("f"));
    QTRY_COMPARE(TestPlayer::inUse(m_app->player())->rate(), TestPlayer::native() ? 1.375 : 1.0);
    tapPart(QStringLiteral("btnSpd"));
    QTRY_COMPARE(speed->state(), language + QStringLiteral("_r"));
    QTRY_COMPARE(TestPlayer::inUse(m_app->player())->rate(), 1.0);
    // The tile of its place shows with it.
    QTRY_COMPARE(part(QStringLiteral("g123"))->opacity(), 1.0);
    QTRY_COMPARE(part(QStringLiteral("g121"))->opacity(), 1.0);
    QTRY_VERIFY(!part(QStringLiteral("btnShr"))->isVisible());
    QVERIFY(!part(QStringLiteral("btnLn1"))->isVisible());
    QVERIFY(!part(QStringLiteral("btnLn2"))->isVisible());

    const QStringList asked = recordings();
    // Page 3 of chapter 2 is Quran page 4, since the chapter starts on page 2: 2 + 3 - 1 = 4. The
    // empty check comes first because first() needs an element.
    QVERIFY2(!asked.isEmpty() &&
                 asked.first().contains(QStringLiteral("/Audio-quran/_qaari1/002/Page004.mp3?")),
             qPrintable(asked.join(QLatin1Char(' '))));
}

void TstPlayer::playButtonPausesAndResumes() {
    ReadingScreen* screen = enter(QStringLiteral("fa"));
    QVERIFY(screen);
    tapPart(QStringLiteral("btnAud"));
    auto* ply = screen->child<Reading::PlayButton>(QStringLiteral("btnPly"));
    QTRY_VERIFY_WITH_TIMEOUT(ply->isVisible(), 15000);
    auto* bar = screen->child<Reading::SeekBar>(QStringLiteral("bar"));
    tapPart(QStringLiteral("btnPly"));
    QTRY_COMPARE(ply->state(), QStringLiteral("ply"));
    // The seek bar is on only while sound plays, so it goes off and on with the button.
    QVERIFY(!bar->isOn());
    tapPart(QStringLiteral("btnPly"));
    QTRY_COMPARE(ply->state(), QStringLiteral("pus"));
    QVERIFY(bar->isOn());
}

void TstPlayer::closingRestoresTheFooter() {
    AppHarness::current().settings().language = QStringLiteral("fa");
    ReadingScreen* screen = enter(QStringLiteral("ar"));
    QVERIFY(screen);
    auto* aud = screen->child<Reading::AudioButton>(QStringLiteral("btnAud"));
    auto* cvr = screen->child<Reading::PlayerStatus>(QStringLiteral("cvr"));
    tapPart(QStringLiteral("btnAud"));
    QTRY_VERIFY_WITH_TIMEOUT(part(QStringLiteral("btnPly"))->isVisible(), 15000);
    // Close while the share button may still be on its way out: it comes back all the same.
    tapPart(QStringLiteral("btnAud"));
    QTRY_COMPARE(aud->state(), QStringLiteral("ply"));
    QVERIFY(!part(QStringLiteral("btnPly"))->isVisible());
    QVERIFY(!part(QStringLiteral("btnSpd"))->isVisible());
    QVERIFY(!part(QStringLiteral("player"))->isVisible());
    QVERIFY(part(QStringLiteral("selPge"))->isVisible());
    QVERIFY(part(QStringLiteral("m107"))->isVisible());
    QVERIFY(part(QStringLiteral("m108"))->isVisible());
    // isVisible() is false under any hidden ancestor, and the player has just been hidden, so the
    // cover's own visibility is asked relative to its parent.
    QVERIFY(cvr->isVisibleTo(cvr->parentItem()));
    // The cover is back at its connecting text, in the interface language (Persian) and not the
    // text language (Arabic), ready for the next opening.
    QCOMPARE(cvr->text(), QStringLiteral("تلاش برای اتصال..."));
    QTRY_VERIFY(part(QStringLiteral("btnShr"))->isVisible() &&
                part(QStringLiteral("btnShr"))->opacity() == 1.0);
    QVERIFY(part(QStringLiteral("btnLn1"))->isVisible());
    QVERIFY(part(QStringLiteral("btnLn2"))->isVisible());
    QTRY_VERIFY(!part(QStringLiteral("btnLn3"))->isVisible());
    // The selector takes presses again.
    tapPart(QStringLiteral("btnR"));
    // enter() chose page 3, so one press leads to page 4.
    QTRY_COMPARE(AppHarness::current().selection().page, 4u);
}

// Each row gives the interface language and the cover's two texts in it. The page text stays
// Arabic in both rows, so the cover must follow the interface language.
void TstPlayer::failedFetchShowsInTheCover_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("connecting");
    QTest::addRow("en") << "en"
                        << "Connection Failed"
                        << "Try to connect...";
    QTest::addRow("fa") << "fa"
                        << "اتصال ناموفق"
                        << "تلاش برای اتصال...";
}

void TstPlayer::failedFetchShowsInTheCover() {
    QFETCH(QString, interface);
    QFETCH(QString, failure);
    QFETCH(QString, connecting);
    AppHarness::current().settings().language = interface;
    // Set before the player is opened, and for the whole recordings path, so that the very first
    // fetch is answered with 503.
    QVERIFY(m_server.setFault(QStringLiteral("/Audio-quran/"), QStringLiteral("status=503")));
    ReadingScreen* screen = enter(QStringLiteral("ar"));
    QVERIFY(screen);
    auto* cvr = screen->child<Reading::PlayerStatus>(QStringLiteral("cvr"));
    tapPart(QStringLiteral("btnAud"));
    QTRY_COMPARE_WITH_TIMEOUT(cvr->text(), failure, 15000);
    QVERIFY(cvr->isVisible());
    QVERIFY(!part(QStringLiteral("btnPly"))->isVisible());
    tapPart(QStringLiteral("btnAud"));
    QTRY_VERIFY(!part(QStringLiteral("player"))->isVisible());
    // Closing drops the failure text, so a later opening starts from the connecting text again.
    QCOMPARE(cvr->text(), connecting);
}

void TstPlayer::onlyArabicAndPersianWhileOpen() {
    ReadingScreen* screen = enter(QStringLiteral("fa"));
    QVERIFY(screen);
    // The fetch is held up: the language still switches while the cover shows.
    QVERIFY(m_server.setFault(QStringLiteral("/Audio-quran/"), QStringLiteral("delay=3000")));
    tapPart(QStringLiteral("btnAud"));
    auto* ln3 = screen->child<Reading::LanguageButton>(QStringLiteral("btnLn3"));
    // The button grows in, so the tap waits until it has reached full scale.
    QTRY_VERIFY(ln3->isVisible() && ln3->scale() == 1.0);
    // The button shows the language a tap will switch to: "ar" while the text is Persian, then
    // "fa" once it is Arabic.
    QCOMPARE(ln3->state(), QStringLiteral("ar"));
    tapPart(QStringLiteral("btnLn3"));
    QTRY_COMPARE(AppHarness::current().settings().textLanguage, QStringLiteral("ar"));
    QCOMPARE(ln3->state(), QStringLiteral("fa"));
    // Chapter 2 and page 3 must match the selection made in enter(). The block's text ends with a
    // space and a line break after the page's own text.
    QCOMPARE(screen->child<Reading::PageTextBlock>(QStringLiteral("textMc"))->text(),
             QuranPages::pageTextArabic(AppHarness::shownData(), 2, 3) + QStringLiteral(" \n"));
    tapPart(QStringLiteral("btnLn3"));
    QTRY_COMPARE(AppHarness::current().settings().textLanguage, QStringLiteral("fa"));
    // Switching languages must not bring back the footer's ordinary language buttons while the
    // player is open.
    QVERIFY(!part(QStringLiteral("btnLn2"))->isVisible());
}

MIRVALE_PLAYER_TEST_MAIN(TstPlayer)
#include "tst_player.moc"
