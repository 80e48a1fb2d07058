/*
 * Brings an audio fixture to the reading screen with fixed settings, stored after the start and
 * before entering; Snd::ntvPly being set counts as failure.
 */
#include "PlayingRun.h"

#include "AudioFixture.h"

#include "ast/AudLcl.h"
#include "ast/Snd.h"
#include "ast/Stn.h"
#include "platform/PcmPlayer.h"

bool enterForPlaying(AudioFixture& fix, int chp) {
    if (!fix.start())
        return false;
    Stn::lng = QStringLiteral("en");
    Stn::shwLng = QStringLiteral("ar");
    Stn::stnQry = QStringLiteral("1");
    Stn::stnAud = QStringLiteral("con");
    return fix.enter(chp, 1) != nullptr && !Snd::ntvPly;
}

bool localPlayerSounding() {
    return AudLcl::player() && AudLcl::player()->isPlaying();
}
