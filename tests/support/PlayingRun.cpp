#include "PlayingRun.h"

#include "AudioFixture.h"

#include "platform/PcmPlayer.h"
#include "services/AudioPlayer.h"
#include "services/Recitation.h"
#include "services/Settings.h"

bool enterForPlaying(AudioFixture& fix, int chp) {
    if (!fix.start())
        return false;
    Settings& settings = fix.run.settings();
    settings.language = QStringLiteral("en");
    settings.textLanguage = QStringLiteral("ar");
    settings.reciter = QStringLiteral("1");
    settings.audioMode = QStringLiteral("con");
    return fix.enter(chp, 1) != nullptr && !fix.player().isNative();
}

bool localPlayerSounding(const AudioFixture& fix) {
    const AudioPlayer& player = fix.player().player();
    return !player.isNative() && player.pcm() && player.pcm()->isPlaying();
}

bool enterForPlaying(AudioFixture& fix, int chp, bool native) {
    if (!fix.start())
        return false;
    Settings& settings = fix.run.settings();
    settings.language = QStringLiteral("en");
    settings.textLanguage = QStringLiteral("ar");
    settings.reciter = QStringLiteral("1");
    settings.audioMode = QStringLiteral("con");
    return fix.enter(chp, 1) != nullptr && fix.player().isNative() == native;
}

bool playerSounding(const AudioFixture& fix) {
    const AudioPlayer& player = fix.player().player();
    return player.pcm() && player.pcm()->isPlaying();
}
