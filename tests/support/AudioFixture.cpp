#include "AudioFixture.h"

#include "app/Anm.h"
#include "app/App.h"
#include "app/hme/Hme.h"
#include "app/Screen.h"
#include "app/shw/Cvr.h"
#include "app/shw/Shw.h"
#include "ast/AudPlayer.h"
#include "ast/Qrn.h"
#include "ast/Selection.h"
#include "ast/Str.h"
#include "platform/Node.h"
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
    server.installUrls(run.storage());
    Anm::HME = 0;
    Anm::SHW = 0;
    if (!run.start())
        return false;
    if (!QTest::qWaitFor(
            [this] {
                auto* home = qobject_cast<hme::Hme*>(run.screen());
                return home && home->isLive();
            },
            10000))
        return false;
    // The app probes the session bus for the native player; the test chose what it finds.
    const bool native = run.player()->isNative();
    if (native != TestPlayer::native()) {
        qWarning("the app chose the %s player, the test the %s one",
                 native ? "native" : "in-process", TestPlayer::name());
        return false;
    }
    return true;
}

shw::Shw* AudioFixture::enter(int chp, int pge) {
    auto* home = qobject_cast<hme::Hme*>(run.screen());
    if (!home)
        return nullptr;
    run.selection().chpNum = static_cast<uint32_t>(chp);
    run.selection().pgeNum = static_cast<uint32_t>(pge);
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
            auto* home = qobject_cast<hme::Hme*>(run.screen());
            return home && home->isLive();
        },
        10000);
}

shw::Shw* AudioFixture::shw() const {
    return qobject_cast<shw::Shw*>(run.screen());
}

Node* AudioFixture::part(const QString& name) const {
    Screen* screen = run.screen();
    return screen ? screen->findChild<Node>(name) : nullptr;
}

void AudioFixture::tap(const QString& name) {
    Node* node = part(name);
    QVERIFY2(node && node->isVisible(), qPrintable(name + " is not shown"));
    AppHarness::tap(node);
}

QString AudioFixture::cover() const {
    auto* cvr = part<shw::Cvr>(QStringLiteral("cvr"));
    return cvr ? cvr->text() : QString();
}

Trail::Trail(std::function<QString()> read)
    : m_read(std::move(read)) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const QString now = m_read();
        if (!now.isNull() && (seen.isEmpty() || seen.last() != now))
            seen << now;
    });
    m_timer.start(2);
}

QString makeShortContent(QTemporaryDir& dir, int chp, int pages, int ms) {
    const QString folder =
        dir.path() + QStringLiteral("/Audio-quran/_qaari1/") + Str::threeDgt(unsigned(chp));
    QDir().mkpath(folder);
    for (int k = 1; k <= pages; ++k) {
        const QString wav = dir.path() + QStringLiteral("/tone.wav");
        const QString mp3 = folder + QStringLiteral("/Page") +
                            Str::threeDgt(unsigned(Qrn::getQrnPge(chp, k))) +
                            QStringLiteral(".mp3");
        const QString seconds = QString::number(ms / 1000.0, 'f', 3);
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
