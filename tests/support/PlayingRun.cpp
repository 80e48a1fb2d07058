/*
 * Brings the app into the reading screen with fixed settings and tells whether a player is
 * sounding. The settings are written between the app's start and the entry to the reading screen,
 * so they are in place when it opens.
 */
#include "PlayingRun.h"

#include "AppHarness.h"
#include "TestMain.h"

#include "platform/PcmPlayer.h"
#include "services/AudioPlayer.h"
#include "services/Recitation.h"
#include "services/Selection.h"
#include "services/Settings.h"

void setForPlaying(AudioFixture& fix, const QString& mode) {
    Settings& settings = fix.run.settings();
    settings.language = QStringLiteral("en");
    settings.textLanguage = QStringLiteral("ar");
    settings.reciter = QStringLiteral("1");
    settings.audioMode = mode;
}

Listening::Listening(const Recitation* run)
    : Trail([this, run] {
        // Silence reads as a null string, which Trail skips, so a pause adds no entry. Page 2 in
        // slot 1 reads "2:1"; players collects each sounding player once.
        PcmPlayer* player = TestPlayer::inUse(run);
        if (!TestPlayer::playing(run))
            return QString();
        if (!players.contains(player))
            players << player;
        return QStringLiteral("%1:%2")
            .arg(AppHarness::current().selection().page)
            .arg(TestPlayer::slot(run));
    }) {}

bool enterForPlaying(AudioFixture& fix, int chp) {
    if (!fix.start())
        return false;
    setForPlaying(fix, QStringLiteral("con"));
    return fix.enter(chp, 1) != nullptr && !fix.player().isNative();
}

bool localPlayerSounding(const AudioFixture& fix) {
    const AudioPlayer& player = fix.player().player();
    return !player.isNative() && player.pcm() && player.pcm()->isPlaying();
}

bool enterForPlaying(AudioFixture& fix, int chp, bool native) {
    if (!fix.start())
        return false;
    setForPlaying(fix, QStringLiteral("con"));
    return fix.enter(chp, 1) != nullptr && fix.player().isNative() == native;
}

bool playerSounding(const AudioFixture& fix) {
    const AudioPlayer& player = fix.player().player();
    // pcm() may be null, which counts as not sounding, whichever kind of player is in use.
    return player.pcm() && player.pcm()->isPlaying();
}
