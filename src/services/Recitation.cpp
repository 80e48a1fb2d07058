/*
 * Plays the selected page from one of two slot files and, in continuous mode, gets the next page
 * into the other slot meanwhile. Control comes together in start(): begin() calls it, saved() does
 * when a main download is done, and ended() does after turning the page. m_next names the slot to
 * play or fill, and m_slotPages records which page each slot was saved with. The player can be
 * exchanged during the run, so use() connects its signals anew each time.
 */
#include "services/Recitation.h"

#include "services/ContentUrls.h"
#include "services/DataSet.h"
#include "services/InProcessPlayer.h"
#include "services/NativePlayer.h"
#include "services/OfflineRecordings.h"
#include "services/PageLabel.h"
#include "services/PlayerChoice.h"
#include "services/QuranPages.h"
#include "services/Selection.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"

#include <QUrl>

namespace {
QString otherSlot(const QString& slot) {
    return slot == QLatin1String("s1") ? QStringLiteral("s2") : QStringLiteral("s1");
}

} // namespace

Recitation::Recitation(Settings& settings, Selection& selection, const DataSet& data,
                       const ContentUrls& urls, const Platform& platform, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_selection(selection)
    , m_data(data)
    , m_urls(urls)
    , m_platform(platform) {
    // A player is in place from the start, so the other methods use m_player without a null check.
    use(new InProcessPlayer(this));
    connect(&m_dwn, &RecordingDownloader::progress, this, &Recitation::progress);
    connect(&m_dwn, &RecordingDownloader::failed, this, &Recitation::failed);
    connect(&m_dwn, &RecordingDownloader::saved, this, &Recitation::saved);
}

Recitation::~Recitation() = default;

void Recitation::init() {
    // The second test keeps a repeated call from replacing a native player already in use.
    if (PlayerChoice::nativeSupported() && !m_player->isNative()) {
        delete m_player;
        // The player is handed a function, not a value, so each call describes the page selected
        // at that moment.
        use(new NativePlayer([this] { return nowPlaying(); }, this));
    }
}

NativePlayer::NowPlaying Recitation::nowPlaying() const {
    NativePlayer::NowPlaying now;
    const QString& language = m_settings.language;
    now.title = PageLabel::of(m_data, static_cast<int>(m_selection.chapter),
                              static_cast<int>(m_selection.page), language);
    // The title follows the interface language, but the artist depends on the text language; for
    // one other than "fa" or "ar" it is not set.
    if (m_settings.textLanguage == QLatin1String("fa")) {
        now.artist = m_data.shw.text(QStringLiteral("player/lockscreen/artist/") + language);
    } else if (m_settings.textLanguage == QLatin1String("ar")) {
        const QString n = m_settings.reciter == QLatin1String("1")   ? QStringLiteral("n1")
                          : m_settings.reciter == QLatin1String("2") ? QStringLiteral("n2")
                                                                     : QStringLiteral("n3");
        now.artist = m_data.shw.text(QStringLiteral("qry/") + n + QLatin1Char('/') + language);
    }
    now.trackId = QStringLiteral("/org/mirvale/chapter%1/page%2")
                      .arg(m_selection.chapter)
                      .arg(m_selection.page);
    return now;
}

void Recitation::use(AudioPlayer* player) {
    m_player = player;
    connect(player, &AudioPlayer::ended, this, &Recitation::ended);
    connect(player, &AudioPlayer::unplayable, this, &Recitation::failed);
    connect(player, &AudioPlayer::gaveUp, this, &Recitation::fallBack);
    connect(player, &AudioPlayer::halted, this, &Recitation::halted);
    connect(player, &AudioPlayer::resumedElsewhere, this, &Recitation::resumedElsewhere);
    connect(player, &AudioPlayer::pausedElsewhere, this, &Recitation::pausedElsewhere);
    connect(player, &AudioPlayer::movedElsewhere, this, &Recitation::movedElsewhere);
    connect(player, &AudioPlayer::playRequested, this, &Recitation::play);
}

void Recitation::fallBack() {
    // The native player is given up for the rest of the run; it goes once out of its own call.
    AudioPlayer* gone = m_player;
    // Cut off first, so that signals it still sends before its deletion do not mix with those of
    // the new player.
    gone->disconnect(this);
    gone->deleteLater();
    use(new InProcessPlayer(this));
}

bool Recitation::isNative() const {
    return m_player->isNative();
}

QString Recitation::slotFile(const QString& slot) {
    return slot == QLatin1String("s2") ? StorageFiles::s2() : StorageFiles::s1();
}

bool Recitation::hasNextPage() const {
    // What the selector's next-page button stands for, taken from the chapter itself: the
    // button's own look is not kept up to date while the player hides the selector.
    return m_reading && static_cast<int>(m_selection.page) <
                            QuranPages::chapterPages(m_data, int(m_selection.chapter));
}

// Since hasNextPage() needs m_reading, leaving the reading screen also ends the fetching and
// queueing of further pages.
bool Recitation::continuous() const {
    return m_settings.audioMode == QLatin1String("con") && hasNextPage();
}

QString Recitation::source(int chp, int pge) const {
    // An empty name means no local file; that case, and a run without offline recordings, goes on
    // to the server address.
    if (m_offline) {
        const QString file = m_offline->localFile(OfflineRecordings::voiceOf(m_settings), chp, pge);
        if (!file.isEmpty())
            return QUrl::fromLocalFile(file).toString();
    }
    return m_urls.recordingUrl(chp, pge, m_settings);
}

void Recitation::begin() {
    // m_slotPages keeps its old entries; with the files gone, start() does not play from them.
    StorageFiles::del(StorageFiles::s1());
    StorageFiles::del(StorageFiles::s2());
    m_next = QStringLiteral("s1");
    start();
}

void Recitation::start() {
    if (!m_reading)
        return;
    const int chp = static_cast<int>(m_selection.chapter);
    const int pge = static_cast<int>(m_selection.page);
    if (m_offline)
        m_offline->preferPage(OfflineRecordings::voiceOf(m_settings), chp, pge);
    const auto held = m_slotPages.constFind(m_next);
    // Only a slot saved in this run for this page plays: never the page that just ended, nor a
    // file left from another run.
    const bool holdsSelected =
        held != m_slotPages.constEnd() && held->first == chp && held->second == pge;
    if (StorageFiles::exist(slotFile(m_next)) && holdsSelected) {
        m_player->loadAndPlay(m_next, slotFile(m_next));
        emit playing();
        if (continuous()) {
            const QString slot = otherSlot(m_next);
            // The page playing keeps its own slot: while page 4 sounds from "s1", page 5 goes to
            // "s2". m_next stays "s1" until saved() reports the new file.
            m_dwn.start(slot, slotFile(slot), source(chp, pge + 1), chp, pge + 1, false, false);
        }
        return;
    }
    if (StorageFiles::exist(slotFile(m_next))) {
        // The page ended before the next one was saved. The ended recording is let go, so that
        // neither the play button nor the desktop's controls can sound it again as this page.
        release();
        emit fetching();
        // The page may already be on its way as the follow-up of the last one. It is then not
        // started again; once promoted, its slot becomes the one to play.
        if (m_dwn.isFetching(chp, pge)) {
            if (m_dwn.promote())
                m_next = m_dwn.slot();
            return;
        }
        // The present slot holds another page's file, so the selected page goes into the other
        // one.
        m_next = otherSlot(m_next);
    }
    m_dwn.start(m_next, slotFile(m_next), source(chp, pge), chp, pge, true, true);
}

void Recitation::saved(const QString& slot, int chp, int pge, bool ply) {
    // Must come before start(), which plays a slot only if this record matches the selected page.
    m_slotPages.insert(slot, {chp, pge});
    if (ply) {
        emit ready();
        start();
    } else if (m_next != slot) {
        // A follow-up page is in: with "s1" playing and "s2" saved, m_next becomes "s2". The
        // switch comes first because queueNext() queues the file of m_next.
        switchNext();
        queueNext();
    }
}

void Recitation::queueNext() {
    // The mode or the screen may have changed while the page was downloading, so this is asked
    // again.
    if (!continuous())
        return;
    m_player->queue(slotFile(m_next));
    emit nextQueued();
}

// Only the name changes here; files and m_slotPages stay as they are.
void Recitation::switchNext() {
    m_next = otherSlot(m_next);
}

void Recitation::pause() {
    m_player->pause();
    emit halted();
}

void Recitation::play() {
    m_player->play();
    emit playing();
}

void Recitation::seek(qint64 ms) {
    m_player->seek(ms);
}

void Recitation::setSpeed(double rate) {
    m_player->setSpeed(rate);
}

// Unlike release() alone, this also stops the download, so a page under way is not left to arrive
// later.
void Recitation::destroy() {
    m_dwn.stop();
    release();
}

void Recitation::quit() {
    destroy();
    m_player->dropService();
}

void Recitation::release() {
    m_player->release();
}

qint64 Recitation::duration() const {
    return m_player->duration();
}

qint64 Recitation::position() const {
    return m_player->position();
}

bool Recitation::isPlaying() const {
    return m_player->isPlaying();
}

void Recitation::ended() {
    // Off the reading screen the end of a page changes nothing: no page turn and no finished().
    if (!m_reading)
        return;
    // The selection still holds the page that ended. In a chapter of 3 pages, page 2 goes on and
    // page 3 stops here.
    if (!continuous()) {
        // A queued page may already be sounding; the chapter or the mode says stop here.
        m_player->stopAfterEnd();
        emit finished();
        return;
    }
    // The page is raised before the signal and start(), as both work from the new selection. If
    // saved() has already switched m_next to this page's slot, start() plays it at once; otherwise
    // it waits for the download or begins one.
    ++m_selection.page;
    emit pageTurned();
    start();
}
