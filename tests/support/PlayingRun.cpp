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
    settings.lng = QStringLiteral("en");
    settings.shwLng = QStringLiteral("ar");
    settings.stnQry = QStringLiteral("1");
    settings.stnAud = QStringLiteral("con");
    return fix.enter(chp, 1) != nullptr && !fix.player().isNative();
}

bool localPlayerSounding(const AudioFixture& fix) {
    const AudioPlayer& player = fix.player().player();
    return !player.isNative() && player.pcm() && player.pcm()->isPlaying();
}
