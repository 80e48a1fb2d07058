#include "ast/AudPlayer.h"

#include "ast/AudLcl.h"
#include "ast/AudNtv.h"
#include "ast/AudUi.h"
#include "ast/Dwn.h"
#include "ast/Fil.h"
#include "ast/Selection.h"
#include "ast/Services.h"
#include "ast/Settings.h"
#include "ast/Snd.h"
#include "platform/Log.h"
#include "platform/RunState.h"

#include <QHash>
#include <QPair>

QString AudPlayer::nxtSnd = QStringLiteral("s1");
double AudPlayer::plyPos = 0;

namespace {
// The chapter page each slot was last saved with.
QHash<QString, QPair<int, int>>& slotPages() {
    static QHash<QString, QPair<int, int>> pages;
    return pages;
}

QString otherSlot(const QString& nme) {
    return nme == QLatin1String("s1") ? QStringLiteral("s2") : QStringLiteral("s1");
}

bool continuous() {
    Services* services = AudUi::services();
    return services && services->settings().stnAud == QLatin1String("con") && AudUi::hasNextPage();
}
} // namespace

MIRVALE_RUN_RESET([] {
    AudLcl::destroy();
    AudNtv::destroy();
    AudPlayer::nxtSnd = QStringLiteral("s1");
    AudPlayer::plyPos = 0;
    slotPages().clear();
})

QString AudPlayer::slotFile(const QString& nme) {
    return nme == QLatin1String("s2") ? Fil::s2() : Fil::s1();
}

void AudPlayer::slotSaved(const QString& nme, int chp, int pge) {
    slotPages().insert(nme, {chp, pge});
}

void AudPlayer::start() {
    Services* services = AudUi::services();
    if (!services)
        return;
    Selection& selection = services->selection();
    const int chp = static_cast<int>(selection.chpNum);
    const int pge = static_cast<int>(selection.pgeNum);
    const auto held = slotPages().constFind(nxtSnd);
    // Only a slot saved in this run for this page plays: never the page that just ended, nor a
    // file left from another run.
    const bool holdsSelected =
        held != slotPages().constEnd() && held->first == chp && held->second == pge;
    if (Fil::exist(slotFile(nxtSnd)) && holdsSelected) {
        loadAndPlay(nxtSnd);
        AudUi::barOn();
        if (continuous())
            Dwn::start(otherSlot(nxtSnd), false, false, 1, selection, services->settings());
        return;
    }
    if (Fil::exist(slotFile(nxtSnd))) {
        // The page ended before the next one was saved. The ended recording is let go, so that
        // neither the play button nor the desktop's controls can sound it again as this page.
        release();
        AudUi::showFetching();
        if (Dwn::isFetching(chp, pge)) {
            Dwn::promote();
            return;
        }
        nxtSnd = otherSlot(nxtSnd);
    }
    Dwn::start(nxtSnd, true, true, 0, selection, services->settings());
}

void AudPlayer::loadAndPlay(const QString& nme) {
    if (Snd::ntvPly)
        AudNtv::loadAndPlay(nme);
    else
        AudLcl::loadAndPlay(nme);
}

void AudPlayer::queueNxt() {
    if (!continuous())
        return;
    if (Snd::ntvPly)
        AudNtv::queue(nxtSnd);
    else
        AudLcl::queue(nxtSnd);
}

void AudPlayer::pause() {
    if (Snd::ntvPly)
        AudNtv::pause();
    else
        AudLcl::pause();
    AudUi::barOff();
}

void AudPlayer::play() {
    if (Snd::ntvPly)
        AudNtv::play();
    else
        AudLcl::play();
    AudUi::barOn();
}

void AudPlayer::seek(qint64 tim) {
    if (Snd::ntvPly)
        AudNtv::seek(tim);
    else
        AudLcl::seek(tim);
}

void AudPlayer::setSpeed(double num) {
    if (Snd::ntvPly)
        AudNtv::setSpeed(num);
}

void AudPlayer::destroy() {
    Dwn::forceStop = true;
    Dwn::close();
    release();
}

void AudPlayer::quit() {
    destroy();
    AudNtv::dropService();
}

void AudPlayer::release() {
    if (Snd::ntvPly)
        AudNtv::destroy();
    else
        AudLcl::destroy();
}

void AudPlayer::switchNxtSnd() {
    nxtSnd = nxtSnd == QLatin1String("s1") ? QStringLiteral("s2") : QStringLiteral("s1");
}

qint64 AudPlayer::duration() {
    return Snd::ntvPly ? AudNtv::duration() : AudLcl::duration();
}

qint64 AudPlayer::position() {
    return Snd::ntvPly ? AudNtv::position() : AudLcl::position();
}

void AudPlayer::ended() {
    plyPos = 0;
    if (!AudUi::onShw())
        return;
    if (!continuous()) {
        // A queued page may already be sounding; the chapter or the mode says stop here.
        if (Snd::ntvPly)
            AudNtv::stopAfterEnd();
        else
            AudLcl::stopAfterEnd();
        return;
    }
    ++AudUi::services()->selection().pgeNum;
    AudUi::bdyUpdate();
    start();
}
