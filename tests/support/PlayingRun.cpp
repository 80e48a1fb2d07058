#include "PlayingRun.h"

#include "AudioFixture.h"

#include "ast/AudLcl.h"
#include "ast/Settings.h"
#include "ast/Snd.h"
#include "platform/PcmPlayer.h"

bool enterForPlaying(AudioFixture& fix, int chp) {
    if (!fix.start())
        return false;
    Settings& settings = fix.run.settings();
    settings.lng = QStringLiteral("en");
    settings.shwLng = QStringLiteral("ar");
    settings.stnQry = QStringLiteral("1");
    settings.stnAud = QStringLiteral("con");
    return fix.enter(chp, 1) != nullptr && !Snd::ntvPly;
}

bool localPlayerSounding() {
    return AudLcl::player() && AudLcl::player()->isPlaying();
}
