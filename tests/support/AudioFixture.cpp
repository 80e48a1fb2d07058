/*
 * Runs the app against a local content server and moves it between the home and reading screens by
 * taps, waiting after each move until the new screen reports itself live. The server has to be up
 * before the app, because its address goes into the storage folder the app reads. Trail samples a
 * string on a timer, so it records only while the test's event loop runs. The path
 * makeShortContent returns can serve as the fixture's content root.
 */
#include "AudioFixture.h"

#include "interface/home/HomeScreen.h"
#include "interface/reading/PlayerStatus.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shared/EntryAnimations.h"
#include "interface/shared/EntryDurations.h"
#include "interface/shell/Screen.h"
#include "interface/shell/Shell.h"
#include "platform/Node.h"
#include "services/Quran.h"
#include "services/Recitation.h"
#include "services/Selection.h"
#include "services/Strings.h"
#include "TestMain.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

AudioFixture::AudioFixture(const QString& contentRoot)
    : server(contentRoot) {}

AudioFixture::~AudioFixture() {
    server.stop();
}

bool AudioFixture::start() {
    if (!server.start())
        return false;
    // The installed addresses point at the running server, so they are written once it listens and
    // before the app starts and looks them up.
    server.installUrls(run.storage());
    run.durations().home = 0;
    run.durations().reading = 0;
    if (!run.start())
        return false;
    if (!QTest::qWaitFor(
            [this] {
                auto* home = qobject_cast<Home::HomeScreen*>(run.screen());
                return home && home->isLive();
            },
            10000))
        return false;
    // The app probes the session bus for the native player; the test chose what it finds.
    const bool native = run.player()->isNative();
    // A test meant for one player would prove nothing on the other, so a mismatch fails the start.
    if (native != TestPlayer::native()) {
        qWarning("the app chose the %s player, the test the %s one",
                 native ? "native" : "in-process", TestPlayer::name());
        return false;
    }
    return true;
}

Reading::ReadingScreen* AudioFixture::enter(int chp, int pge) {
    auto* home = qobject_cast<Home::HomeScreen*>(run.screen());
    if (!home)
        return nullptr;
    run.selection().chapter = static_cast<uint32_t>(chp);
    run.selection().page = static_cast<uint32_t>(pge);
    // The home selector shows the new selection before OK is pressed, as a tap in its list would.
    home->update();
    AppHarness::tap(home->child<Node>(QStringLiteral("btnOk")));
    if (!QTest::qWaitFor([this] { return shw() && shw()->isLive(); }, 10000))
        return nullptr;
    return shw();
}

bool AudioFixture::leave() {
    tap(QStringLiteral("btnBck"));
    return QTest::qWaitFor(
        [this] {
            auto* home = qobject_cast<Home::HomeScreen*>(run.screen());
            return home && home->isLive();
        },
        10000);
}

Reading::ReadingScreen* AudioFixture::shw() const {
    return qobject_cast<Reading::ReadingScreen*>(run.screen());
}

Node* AudioFixture::part(const QString& name) const {
    Screen* screen = run.screen();
    return screen ? screen->findChild<Node>(name) : nullptr;
}

// QVERIFY2 returns from this helper only: the test is marked failed but the caller carries on, so
// leave() still waits for the home screen.
void AudioFixture::tap(const QString& name) {
    Node* node = part(name);
    QVERIFY2(node && node->isVisible(), qPrintable(name + " is not shown"));
    AppHarness::tap(node);
}

// A null string stands for no cover on screen, which a Trail reading this passes over.
QString AudioFixture::cover() const {
    auto* cvr = part<Reading::PlayerStatus>(QStringLiteral("cvr"));
    return cvr ? cvr->text() : QString();
}

Trail::Trail(std::function<QString()> read)
    : m_read(std::move(read)) {
    // A null reading is skipped and doesn't count as a change: A, null, A records A once, while A,
    // B, A records three entries. A value that comes and goes between two ticks is missed.
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const QString now = m_read();
        if (!now.isNull() && (seen.isEmpty() || seen.last() != now))
            seen << now;
    });
    m_timer.start(2);
}

QString makeShortContent(QTemporaryDir& dir, int chp, int pages, int ms) {
    const QString folder =
        dir.path() + QStringLiteral("/Audio-quran/_qaari1/") + Strings::threeDigits(unsigned(chp));
    QDir().mkpath(folder);
    for (int k = 1; k <= pages; ++k) {
        const QString wav = dir.path() + QStringLiteral("/tone.wav");
        // The number in the name is what quranPage gives for the chapter's k-th page, not k
        // itself.
        const QString mp3 = folder + QStringLiteral("/Page") +
                            Strings::threeDigits(unsigned(Quran::quranPage(chp, k))) +
                            QStringLiteral(".mp3");
        const QString seconds = QString::number(ms / 1000.0, 'f', 3);
        // Each page has its own pitch, 400 Hz for page 1 and 500 Hz for page 2. A tool that is
        // absent or crashes gives a negative result, so it ends here too.
        if (QProcess::execute(QStringLiteral("sox"),
                              {QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-r"),
                               QStringLiteral("44100"), QStringLiteral("-c"), QStringLiteral("1"),
                               QStringLiteral("-b"), QStringLiteral("16"), wav,
                               QStringLiteral("synth"), seconds, QStringLiteral("sine"),
                               QString::number(300 + 100 * k), QStringLiteral("gain"),
                               QStringLiteral("-6")}) != 0)
            return QString();
        if (QProcess::execute(QStringLiteral("lame"),
                              {QStringLiteral("--quiet"), QStringLiteral("-b"),
                               QStringLiteral("96"), wav, mp3}) != 0)
            return QString();
    }
    return dir.path();
}
