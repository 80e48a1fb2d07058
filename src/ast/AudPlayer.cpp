#include "ast/AudPlayer.h"

#include "ast/AudLcl.h"
#include "ast/AudNtv.h"
#include "ast/Dta.h"
#include "ast/Fil.h"
#include "ast/PageLabel.h"
#include "ast/PgeHelper.h"
#include "ast/Sel.h"
#include "ast/Snd.h"
#include "ast/Stn.h"
#include "ast/Url.h"

namespace {
QString otherSlot(const QString& slot) {
    return slot == QLatin1String("s1") ? QStringLiteral("s2") : QStringLiteral("s1");
}

// What the desktop shows of the selected page.
AudNtv::NowPlaying nowPlaying() {
    AudNtv::NowPlaying now;
    now.title = PageLabel::of(static_cast<int>(Sel::chpNum), static_cast<int>(Sel::pgeNum));
    const QString& lng = Stn::lng;
    if (Stn::shwLng == QLatin1String("fa")) {
        now.artist = Dta::shw.text(QStringLiteral("player/lockscreen/artist/") + lng);
    } else if (Stn::shwLng == QLatin1String("ar")) {
        const QString n = Stn::stnQry == QLatin1String("1")   ? QStringLiteral("n1")
                          : Stn::stnQry == QLatin1String("2") ? QStringLiteral("n2")
                                                              : QStringLiteral("n3");
        now.artist = Dta::shw.text(QStringLiteral("qry/") + n + QLatin1Char('/') + lng);
    }
    now.trackId = QStringLiteral("/org/mirvale/chapter%1/page%2").arg(Sel::chpNum).arg(Sel::pgeNum);
    return now;
}
} // namespace

AudPlayer::AudPlayer(QObject* parent)
    : QObject(parent) {
    use(new AudLcl(this));
    connect(&m_dwn, &Dwn::progress, this, &AudPlayer::progress);
    connect(&m_dwn, &Dwn::failed, this, &AudPlayer::failed);
    connect(&m_dwn, &Dwn::saved, this, &AudPlayer::saved);
}

AudPlayer::~AudPlayer() = default;

void AudPlayer::init() {
    if (Snd::nativeSupported() && !m_player->isNative()) {
        delete m_player;
        use(new AudNtv(nowPlaying, this));
    }
}

void AudPlayer::use(AudioPlayer* player) {
    m_player = player;
    connect(player, &AudioPlayer::ended, this, &AudPlayer::ended);
    connect(player, &AudioPlayer::unplayable, this, &AudPlayer::failed);
    connect(player, &AudioPlayer::gaveUp, this, &AudPlayer::fallBack);
    connect(player, &AudioPlayer::halted, this, &AudPlayer::halted);
    connect(player, &AudioPlayer::resumedElsewhere, this, &AudPlayer::resumedElsewhere);
    connect(player, &AudioPlayer::pausedElsewhere, this, &AudPlayer::pausedElsewhere);
    connect(player, &AudioPlayer::movedElsewhere, this, &AudPlayer::movedElsewhere);
    connect(player, &AudioPlayer::playRequested, this, &AudPlayer::play);
}

void AudPlayer::fallBack() {
    // The native player is given up for the rest of the run; it goes once out of its own call.
    AudioPlayer* gone = m_player;
    gone->disconnect(this);
    gone->deleteLater();
    use(new AudLcl(this));
}

bool AudPlayer::isNative() const {
    return m_player->isNative();
}

QString AudPlayer::slotFile(const QString& slot) {
    return slot == QLatin1String("s2") ? Fil::s2 : Fil::s1;
}

bool AudPlayer::hasNextPage() const {
    // What the selector's next-page button stands for, taken from the chapter itself: the
    // button's own look is not kept up to date while the player hides the selector.
    return m_reading && static_cast<int>(Sel::pgeNum) < PgeHelper::chpTtlPge(int(Sel::chpNum));
}

bool AudPlayer::continuous() const {
    return Stn::stnAud == QLatin1String("con") && hasNextPage();
}

void AudPlayer::begin() {
    Fil::del(Fil::s1);
    Fil::del(Fil::s2);
    m_next = QStringLiteral("s1");
    start();
}

void AudPlayer::start() {
    if (!m_reading)
        return;
    const int chp = static_cast<int>(Sel::chpNum);
    const int pge = static_cast<int>(Sel::pgeNum);
    const auto held = m_slotPages.constFind(m_next);
    // Only a slot saved in this run for this page plays: never the page that just ended, nor a
    // file left from another run.
    const bool holdsSelected =
        held != m_slotPages.constEnd() && held->first == chp && held->second == pge;
    if (Fil::exist(slotFile(m_next)) && holdsSelected) {
        m_player->loadAndPlay(m_next, slotFile(m_next));
        emit playing();
        if (continuous()) {
            const QString slot = otherSlot(m_next);
            m_dwn.start(slot, slotFile(slot), Url::getDwnUrl(chp, pge + 1), chp, pge + 1, false,
                        false);
        }
        return;
    }
    if (Fil::exist(slotFile(m_next))) {
        // The page ended before the next one was saved. The ended recording is let go, so that
        // neither the play button nor the desktop's controls can sound it again as this page.
        release();
        emit fetching();
        if (m_dwn.isFetching(chp, pge)) {
            if (m_dwn.promote())
                m_next = m_dwn.slot();
            return;
        }
        m_next = otherSlot(m_next);
    }
    m_dwn.start(m_next, slotFile(m_next), Url::getDwnUrl(chp, pge), chp, pge, true, true);
}

void AudPlayer::saved(const QString& slot, int chp, int pge, bool ply) {
    m_slotPages.insert(slot, {chp, pge});
    if (ply) {
        emit ready();
        start();
    } else if (m_next != slot) {
        switchNext();
        queueNext();
    }
}

void AudPlayer::queueNext() {
    if (!continuous())
        return;
    m_player->queue(slotFile(m_next));
    emit nextQueued();
}

void AudPlayer::switchNext() {
    m_next = otherSlot(m_next);
}

void AudPlayer::pause() {
    m_player->pause();
    emit halted();
}

void AudPlayer::play() {
    m_player->play();
    emit playing();
}

void AudPlayer::seek(qint64 ms) {
    m_player->seek(ms);
}

void AudPlayer::setSpeed(double rate) {
    m_player->setSpeed(rate);
}

void AudPlayer::destroy() {
    m_dwn.stop();
    release();
}

void AudPlayer::quit() {
    destroy();
    m_player->dropService();
}

void AudPlayer::release() {
    m_player->release();
}

qint64 AudPlayer::duration() const {
    return m_player->duration();
}

qint64 AudPlayer::position() const {
    return m_player->position();
}

void AudPlayer::ended() {
    if (!m_reading)
        return;
    if (!continuous()) {
        // A queued page may already be sounding; the chapter or the mode says stop here.
        m_player->stopAfterEnd();
        return;
    }
    ++Sel::pgeNum;
    emit pageTurned();
    start();
}
