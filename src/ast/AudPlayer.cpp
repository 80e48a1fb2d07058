#include "ast/AudPlayer.h"

#include "ast/AudLcl.h"
#include "ast/AudNtv.h"
#include "ast/ContentUrls.h"
#include "ast/DataSet.h"
#include "ast/Fil.h"
#include "ast/PageLabel.h"
#include "ast/PgeHelper.h"
#include "ast/Selection.h"
#include "ast/Snd.h"
#include "ast/Settings.h"

namespace {
QString otherSlot(const QString& slot) {
    return slot == QLatin1String("s1") ? QStringLiteral("s2") : QStringLiteral("s1");
}

} // namespace

AudPlayer::AudPlayer(Settings& settings, Selection& selection, const DataSet& data,
                     const ContentUrls& urls, const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_selection(selection)
    , m_data(data)
    , m_urls(urls)
    , m_platform(platform) {
    use(new AudLcl(this));
    connect(&m_dwn, &Dwn::progress, this, &AudPlayer::progress);
    connect(&m_dwn, &Dwn::failed, this, &AudPlayer::failed);
    connect(&m_dwn, &Dwn::saved, this, &AudPlayer::saved);
}

AudPlayer::~AudPlayer() = default;

void AudPlayer::init() {
    if (Snd::nativeSupported() && !m_player->isNative()) {
        delete m_player;
        use(new AudNtv([this] { return nowPlaying(); }, this));
    }
}

AudNtv::NowPlaying AudPlayer::nowPlaying() const {
    AudNtv::NowPlaying now;
    const QString& lng = m_settings.lng;
    now.title = PageLabel::of(m_data, static_cast<int>(m_selection.chpNum),
                              static_cast<int>(m_selection.pgeNum), lng);
    if (m_settings.shwLng == QLatin1String("fa")) {
        now.artist = m_data.shw.text(QStringLiteral("player/lockscreen/artist/") + lng);
    } else if (m_settings.shwLng == QLatin1String("ar")) {
        const QString n = m_settings.stnQry == QLatin1String("1")   ? QStringLiteral("n1")
                          : m_settings.stnQry == QLatin1String("2") ? QStringLiteral("n2")
                                                                    : QStringLiteral("n3");
        now.artist = m_data.shw.text(QStringLiteral("qry/") + n + QLatin1Char('/') + lng);
    }
    now.trackId = QStringLiteral("/org/mirvale/chapter%1/page%2")
                      .arg(m_selection.chpNum)
                      .arg(m_selection.pgeNum);
    return now;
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
    return slot == QLatin1String("s2") ? Fil::s2() : Fil::s1();
}

bool AudPlayer::hasNextPage() const {
    // What the selector's next-page button stands for, taken from the chapter itself: the
    // button's own look is not kept up to date while the player hides the selector.
    return m_reading && static_cast<int>(m_selection.pgeNum) < PgeHelper::chpTtlPge(m_data, int(m_selection.chpNum));
}

bool AudPlayer::continuous() const {
    return m_settings.stnAud == QLatin1String("con") && hasNextPage();
}

void AudPlayer::begin() {
    Fil::del(Fil::s1());
    Fil::del(Fil::s2());
    m_next = QStringLiteral("s1");
    start();
}

void AudPlayer::start() {
    if (!m_reading)
        return;
    const int chp = static_cast<int>(m_selection.chpNum);
    const int pge = static_cast<int>(m_selection.pgeNum);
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
            m_dwn.start(slot, slotFile(slot), m_urls.getDwnUrl(chp, pge + 1, m_settings), chp, pge + 1, false,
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
    m_dwn.start(m_next, slotFile(m_next), m_urls.getDwnUrl(chp, pge, m_settings), chp, pge, true, true);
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
    ++m_selection.pgeNum;
    emit pageTurned();
    start();
}
