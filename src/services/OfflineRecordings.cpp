/*
 * Fetches recordings page by page into storage and finds the local file to play. keep() enters
 * chapters in m_asked, plan() derives the queue m_waiting from them, and schedule() starts
 * transfers up to the connection limit. A transfer writes a ".part" file; finished() has it
 * decoded on a worker thread, and checked() renames it and enters it in m_kept. Failures go to
 * retry(), which queues the page again after a wait or moves it to m_failed. The worker touches no
 * members: its result is posted back to the object's own thread. restore() has to read the stored
 * lists before they are written again.
 */
#include "services/OfflineRecordings.h"

#include "platform/FileFetch.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "services/ContentUrls.h"
#include "services/Quran.h"
#include "services/QuranPages.h"
#include "services/RecordingCheck.h"
#include "services/Settings.h"
#include "services/StorageFiles.h"
#include "services/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr int CHAPTERS = 114;
// Progress is told at most this often.
constexpr int TICK_MS = 250;

QString chapterFolder(int chapter) {
    return Strings::threeDigits(unsigned(chapter));
}

bool validVoice(const QString& voice) {
    return OfflineRecordings::voices().contains(voice);
}

// The name a voice's page has on the content server, below the voice's own folder.
QString serverName(const QString& voice, int chapter, int quranPage) {
    // For chapter 2 and Quran page 5, "ar1" gives "002/Page005.mp3" and "fa1" gives "002/005.mp3".
    const QString page = Strings::threeDigits(unsigned(quranPage));
    return chapterFolder(chapter) + QLatin1Char('/') +
           (voice.startsWith(QLatin1String("ar")) ? QStringLiteral("Page") + page : page) +
           QStringLiteral(".mp3");
}

// The voice's folder name on the content server.
QString serverFolder(const QString& voice) {
    // The number is carried over: "ar2" becomes "_qaari2" and "fa3" becomes "_rookhan3".
    return (voice.startsWith(QLatin1String("ar")) ? QStringLiteral("_qaari")
                                                  : QStringLiteral("_rookhan")) +
           voice.mid(2);
}

// No link anywhere from the storage folder down to `path`: a kept file is used only where it
// really lies in storage.
bool inStorageWithoutLinks(const QString& path) {
    // The slash is part of the prefix, so a sibling folder whose name merely begins like the
    // root's is not taken for storage.
    const QString root = Storage::root();
    if (!path.startsWith(root + QLatin1Char('/')))
        return false;
    QString at = path;
    // Climbs one folder at a time and stops at the root, which is not tested itself. A name that
    // does not exist yet is no link, so callers can pass a file still to be written, or
    // "<folder>/x" to have the folder tested.
    while (at.size() > root.size()) {
        if (QFileInfo(at).isSymLink())
            return false;
        at = QFileInfo(at).path();
    }
    return true;
}
} // namespace

OfflineRecordings::OfflineRecordings(const ContentUrls& urls, const DataSet& data, QObject* parent)
    : QObject(parent)
    , m_urls(urls)
    , m_data(data) {
    m_tick.setInterval(TICK_MS);
    connect(&m_tick, &QTimer::timeout, this, &OfflineRecordings::tick);
    m_checks.setMaxThreadCount(2);
}

OfflineRecordings::~OfflineRecordings() {
    // Transfers are stopped first, then the workers are waited for, because a running check still
    // uses this object to post its result. Results still queued after that are discarded by Qt
    // together with the object.
    stopAll();
    m_checks.waitForDone();
}

// Joins language and reader number, as "ar" and "2" to "ar2". Another text language gives an empty
// string, which is not among voices().
QString OfflineRecordings::voiceOf(const Settings& settings) {
    if (settings.textLanguage == QLatin1String("ar"))
        return QStringLiteral("ar") + settings.reciter;
    if (settings.textLanguage == QLatin1String("fa"))
        return QStringLiteral("fa") + settings.persianReader;
    return QString();
}

QStringList OfflineRecordings::voices() {
    return {QStringLiteral("ar1"), QStringLiteral("ar2"), QStringLiteral("ar3"),
            QStringLiteral("fa1"), QStringLiteral("fa2"), QStringLiteral("fa3"),
            QStringLiteral("fa4"), QStringLiteral("fa5")};
}

int OfflineRecordings::chapterPages(int chapter) const {
    // Never below 1, so the page loops run at least once and a chapter always adds to the total.
    return qMax(1, QuranPages::chapterPages(m_data, chapter));
}

// Page numbers in memory count from 1 within the chapter, while the file is named by the Quran
// page. The chapter folder keeps two chapters that share a Quran page from using the same file.
QString OfflineRecordings::relativeFile(const Page& p) const {
    return KEPT + QLatin1Char('/') + p.voice + QLatin1Char('/') + chapterFolder(p.chapter) +
           QLatin1Char('/') + Strings::threeDigits(unsigned(Quran::quranPage(p.chapter, p.page))) +
           QStringLiteral(".mp3");
}

QString OfflineRecordings::recordingUrl(const Page& p) const {
    Settings voice;
    voice.textLanguage = p.voice.left(2);
    // The number goes into both reader fields, so it is in place whichever language the voice has.
    voice.reciter = voice.persianReader = p.voice.mid(2);
    return m_urls.recordingUrl(p.chapter, p.page, voice);
}

void OfflineRecordings::restore() {
    // Runs once. The methods that change what is asked for call it first, since store() writes the
    // whole list from memory and would otherwise replace the saved one.
    if (m_restored)
        return;
    m_restored = true;
    // Must come before plan(), which would otherwise queue pages that already lie in storage.
    scanKept();
    // keep.txt: "paused" perhaps, then "<voice>:<chapter>" for every chapter asked for.
    const QStringList asked =
        StorageFiles::exist(KEEP_LIST) ? StorageFiles::readList(KEEP_LIST) : QStringList();
    for (const QString& item : asked) {
        if (item == QLatin1String("paused")) {
            m_paused = true;
            continue;
        }
        // "fa2:18" gives voice "fa2" and chapter 18; an entry with an unknown voice or a chapter
        // outside 1 to 114 is skipped.
        const QString voice = item.section(QLatin1Char(':'), 0, 0);
        bool ok = false;
        const int chapter = item.section(QLatin1Char(':'), 1, 1).toInt(&ok);
        if (ok && validVoice(voice) && chapter >= 1 && chapter <= CHAPTERS)
            m_asked[voice].insert(chapter);
    }
    // own.txt: one "<voice>\t<folder>" a line.
    if (StorageFiles::exist(OWN_LIST)) {
        const QStringList lines = StorageFiles::readText(OWN_LIST).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QString voice = line.section(QLatin1Char('\t'), 0, 0);
            // Takes everything after the first tab, so a folder name that itself contains tabs
            // survives.
            const QString folder = line.section(QLatin1Char('\t'), 1);
            if (validVoice(voice) && !folder.isEmpty())
                m_own.insert(voice, folder);
        }
    }
    plan();
    schedule();
}

// Rebuilds m_kept from the files found. Presence under the final name is enough, because checked()
// gives that name only after a successful decode; ".part" files do not match the pattern.
void OfflineRecordings::scanKept() {
    m_kept.clear();
    const QString root = Storage::path(KEPT);
    if (!inStorageWithoutLinks(root + QStringLiteral("/x")) || QFileInfo(root).isSymLink())
        return;
    const QRegularExpression pageName(QStringLiteral("^(\\d{3})\\.mp3$"));
    for (const QString& voice : voices()) {
        const QDir voiceDir(root + QLatin1Char('/') + voice);
        if (!voiceDir.exists() || QFileInfo(voiceDir.path()).isSymLink())
            continue;
        for (int chapter = 1; chapter <= CHAPTERS; ++chapter) {
            const QDir dir(voiceDir.filePath(chapterFolder(chapter)));
            if (!dir.exists() || QFileInfo(dir.path()).isSymLink())
                continue;
            const int first = Quran::quranPage(chapter, 1);
            const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoSymLinks);
            for (const QFileInfo& f : files) {
                const auto m = pageName.match(f.fileName());
                if (!m.hasMatch())
                    continue;
                // The reverse of relativeFile(): in a chapter that starts at Quran page 50,
                // "052.mp3" is chapter page 3. Numbers outside the chapter's own pages are
                // ignored.
                const int page = m.captured(1).toInt() - first + 1;
                if (page >= 1 && page <= chapterPages(chapter))
                    m_kept[voice][chapter].insert(page, f.size());
            }
        }
    }
}

void OfflineRecordings::store() const {
    QStringList list;
    if (m_paused)
        list << QStringLiteral("paused");
    for (const QString& voice : voices()) {
        QList<int> chapters = m_asked.value(voice).values();
        // A QSet has no fixed order; sorting makes the same request give the same file.
        std::sort(chapters.begin(), chapters.end());
        for (int chapter : chapters)
            list << voice + QLatin1Char(':') + QString::number(chapter);
    }
    StorageFiles::writeList(KEEP_LIST, list);
}

void OfflineRecordings::storeOwn() const {
    // own.txt: one "<voice>\t<folder>" a line.
    QString text;
    for (const QString& v : voices())
        if (m_own.contains(v))
            text += v + QLatin1Char('\t') + m_own.value(v) + QLatin1Char('\n');
    StorageFiles::writeText(OWN_LIST, text);
}

bool OfflineRecordings::asked(const Page& p) const {
    return m_asked.value(p.voice).contains(p.chapter);
}

void OfflineRecordings::plan() {
    // Every page asked for that is not kept, not given up and not under way, in Quran order
    // within each voice; a page put first stays first.
    QList<Page> waiting;
    // The old queue is copied first, which preserves an order set by preferPage() and drops pages
    // no longer asked for. Missing pages are appended after it.
    for (const Page& p : std::as_const(m_waiting)) {
        if (asked(p) && !waiting.contains(p))
            waiting << p;
    }
    for (const QString& voice : voices()) {
        QList<int> chapters = m_asked.value(voice).values();
        std::sort(chapters.begin(), chapters.end());
        for (int chapter : chapters) {
            for (int page = 1; page <= chapterPages(chapter); ++page) {
                const Page p{voice, chapter, page};
                if (!m_kept.value(voice).value(chapter).contains(page) && !m_failed.contains(p) &&
                    !waiting.contains(p))
                    waiting << p;
            }
        }
    }
    // A page under way must not be queued as well, or two transfers could write the same ".part"
    // file.
    waiting.removeIf([this](const Page& p) {
        if (m_checking.contains(p) || m_retrying.contains(p))
            return true;
        for (const Transfer& t : std::as_const(m_transfers))
            if (t.page == p)
                return true;
        return false;
    });
    m_waiting = waiting;
}

// Adds to what is already asked for. Neither a pause nor a disk stop is lifted here, so the new
// pages then wait for resume().
void OfflineRecordings::keep(const QString& voice, const QList<int>& chapters) {
    if (!validVoice(voice))
        return;
    restore();
    for (int chapter : chapters) {
        if (chapter == 0) {
            for (int c = 1; c <= CHAPTERS; ++c)
                m_asked[voice].insert(c);
        } else if (chapter >= 1 && chapter <= CHAPTERS) {
            m_asked[voice].insert(chapter);
        }
    }
    // Asking again gives the pages given up another chance.
    m_failed.removeIf([&](const Page& p) { return p.voice == voice; });
    // The counts have to go too: left at 3 with three attempts allowed, the next failure would
    // make 4 and give the page up at once.
    m_tries.removeIf([&](const QHash<Page, int>::iterator& it) { return it.key().voice == voice; });
    replan();
    emit changed();
}

void OfflineRecordings::pause() {
    // Set before replan(), whose schedule() would otherwise start the stopped transfers again.
    // Decoding already under way continues, and a page that passes is still kept.
    m_paused = true;
    stopAll();
    replan();
    emit progressed();
}

void OfflineRecordings::resume() {
    m_paused = false;
    // schedule() starts nothing while this is set, so the page that met the failed write gets its
    // new try from here.
    m_diskFull = false;
    replan();
    emit progressed();
}

void OfflineRecordings::replan() {
    store();
    plan();
    schedule();
}

// Callers take the chapters out of m_asked beforehand, so the following plan() clears the queue. A
// page being decoded is not stopped; checked() finds it no longer asked for and deletes its file.
void OfflineRecordings::drop(const std::function<bool(const Page&)>& which) {
    // Runs backwards so that removing an entry does not shift those still to be looked at.
    for (int i = int(m_transfers.size()) - 1; i >= 0; --i) {
        if (which(m_transfers[i].page)) {
            m_transfers[i].fetch->close();
            m_transfers[i].fetch->deleteLater();
            m_transfers.removeAt(i);
        }
    }
    m_failed.removeIf(which);
}

void OfflineRecordings::cancel() {
    // Transfers must end before their ".part" files are deleted, and the files are found through
    // m_asked, which is therefore cleared only afterwards. Pages already kept stay.
    stopAll();
    for (auto it = m_asked.cbegin(); it != m_asked.cend(); ++it) {
        for (int chapter : it.value()) {
            const QDir dir(Storage::path(KEPT + QLatin1Char('/') + it.key() + QLatin1Char('/') +
                                         chapterFolder(chapter)));
            if (!inStorageWithoutLinks(dir.path() + QStringLiteral("/x")))
                continue;
            for (const QString& name : dir.entryList({QStringLiteral("*.part")}, QDir::Files))
                QFile::remove(dir.filePath(name));
        }
    }
    m_asked.clear();
    m_waiting.clear();
    // Timers already running still fire, but they queue nothing for a page that is no longer asked
    // for.
    m_retrying.clear();
    m_failed.clear();
    m_tries.clear();
    m_paused = false;
    store();
    emit changed();
    emit progressed();
}

bool OfflineRecordings::isFetching() const {
    // Pages being decoded or waiting for another try count too, so done() is not emitted while one
    // of them may still change the outcome.
    return !m_transfers.isEmpty() || !m_checking.isEmpty() || !m_retrying.isEmpty();
}

void OfflineRecordings::removeChapter(const QString& voice, int chapter) {
    restore();
    // The order matters: no longer asked for, so replan() does not queue it; transfers stopped, so
    // they do not write into the folder; then the files and their entries removed.
    m_asked[voice].remove(chapter);
    drop([&](const Page& p) { return p.voice == voice && p.chapter == chapter; });
    StorageFiles::removeFolder(KEPT + QLatin1Char('/') + voice + QLatin1Char('/') +
                               chapterFolder(chapter));
    m_kept[voice].remove(chapter);
    replan();
    emit changed();
    emit progressed();
}

void OfflineRecordings::removeVoice(const QString& voice) {
    restore();
    for (int chapter = 1; chapter <= CHAPTERS; ++chapter)
        m_asked[voice].remove(chapter);
    drop([&](const Page& p) { return p.voice == voice; });
    StorageFiles::removeFolder(KEPT + QLatin1Char('/') + voice);
    m_kept.remove(voice);
    replan();
    emit changed();
    emit progressed();
}

OfflineRecordings::Held OfflineRecordings::chapterHeld(const QString& voice, int chapter) const {
    const int kept = keptPages(voice, chapter);
    if (kept == 0)
        return Held::None;
    return kept >= chapterPages(chapter) ? Held::Whole : Held::Partly;
}

int OfflineRecordings::keptPages(const QString& voice, int chapter) const {
    return int(m_kept.value(voice).value(chapter).size());
}

bool OfflineRecordings::isFailed(const QString& voice, int chapter, int page) const {
    return m_failed.contains(Page{voice, chapter, page});
}

OfflineRecordings::Progress OfflineRecordings::progress() const {
    Progress p;
    for (auto it = m_asked.cbegin(); it != m_asked.cend(); ++it) {
        for (int chapter : it.value()) {
            p.pagesTotal += chapterPages(chapter);
            p.pagesKept += keptPages(it.key(), chapter);
        }
    }
    // A page can stay in m_failed after its chapter is no longer asked for; it is then left out,
    // as the other two page counts leave it out.
    for (const Page& f : m_failed)
        p.pagesFailed += asked(f) ? 1 : 0;
    // Ended transfers plus those in flight. A page fetched again after a failure adds what that
    // attempt received as well.
    p.bytesFetched = m_bytesDone;
    for (const Transfer& t : m_transfers)
        p.bytesFetched += t.fetch->received();
    for (const auto& chapters : m_kept)
        for (const auto& pages : chapters)
            for (qint64 size : pages)
                p.bytesKept += size;
    return p;
}

QString OfflineRecordings::keptFile(const QString& voice, int chapter, int page) const {
    if (!m_kept.value(voice).value(chapter).contains(page))
        return QString();
    const QString file = Storage::path(relativeFile(Page{voice, chapter, page}));
    // The entry dates from the scan or the fetch, so the disk is looked at again: the file may
    // have gone or a link may have appeared since.
    const QFileInfo info(file);
    if (!info.isFile() || !inStorageWithoutLinks(file))
        return QString();
    return file;
}

QString OfflineRecordings::localFile(const QString& voice, int chapter, int page) const {
    const QString kept = keptFile(voice, chapter, page);
    if (!kept.isEmpty())
        return kept;
    const QString own = m_own.value(voice);
    if (own.isEmpty())
        return QString();
    // The own folder follows the server's naming, not that of the kept files, so an Arabic page is
    // looked for with "Page" in its name.
    const QString file =
        own + QLatin1Char('/') + serverName(voice, chapter, Quran::quranPage(chapter, page));
    return QFileInfo(file).isFile() ? file : QString();
}

void OfflineRecordings::preferPage(const QString& voice, int chapter, int page) {
    QList<Page> first;
    // Walking from the back and prepending preserves the pages' order. With A1 B1 B2 B3 A2
    // waiting, preferring B from page 2 gives B2 B3 A1 B1 A2. Running transfers are left alone;
    // the preferred pages take the next free connections.
    for (int i = m_waiting.size() - 1; i >= 0; --i) {
        const Page& p = m_waiting.at(i);
        if (p.voice == voice && p.chapter == chapter && p.page >= page) {
            first.prepend(p);
            m_waiting.removeAt(i);
        }
    }
    m_waiting = first + m_waiting;
}

bool OfflineRecordings::setOwnFolder(const QString& voice, const QString& folder, QString* why) {
    auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!validVoice(voice))
        return refuse(QStringLiteral("no such voice"));
    QString base = QDir::cleanPath(folder);
    if (!QFileInfo(base).isDir())
        return refuse(QStringLiteral("no such folder"));
    // The content root, or its recordings' folder, hold the voice's folder further down.
    for (const QString& below :
         {QStringLiteral("Audio-quran/") + serverFolder(voice), serverFolder(voice)}) {
        // For "ar1" and a chosen "/music" this tries "/music/Audio-quran/_qaari1", then
        // "/music/_qaari1". If neither exists, the chosen folder itself is taken as the voice's
        // folder.
        if (QFileInfo(base + QLatin1Char('/') + below).isDir()) {
            base += QLatin1Char('/') + below;
            break;
        }
    }
    // At least one page of the voice's layout: <chapter>/<page>.mp3, or Page<page>.mp3 for
    // the Arabic reciters.
    bool found = false;
    // Stops at the first page found, so an incomplete folder is accepted; localFile() returns an
    // empty string for the pages it lacks. A folder without a match is searched for every page of
    // all chapters.
    for (int chapter = 1; chapter <= CHAPTERS && !found; ++chapter) {
        for (int page = 1; page <= chapterPages(chapter) && !found; ++page)
            found = QFileInfo(base + QLatin1Char('/') +
                              serverName(voice, chapter, Quran::quranPage(chapter, page)))
                        .isFile();
    }
    if (!found)
        return refuse(
            QStringLiteral("no recording laid out as %1 in %2").arg(serverName(voice, 1, 1), base));
    // Read first, or storeOwn() would write a list without the other voices' saved folders, and a
    // later restore() could replace the new entry with the old one.
    restore();
    m_own.insert(voice, base);
    storeOwn();
    emit changed();
    return true;
}

void OfflineRecordings::clearOwnFolder(const QString& voice) {
    m_own.remove(voice);
    storeOwn();
    emit changed();
}

void OfflineRecordings::schedule() {
    // startNext() takes a page off the queue even when it cannot start a transfer, so the loop
    // comes to an end.
    while (!m_paused && !m_diskFull && m_transfers.size() < m_connections && !m_waiting.isEmpty())
        startNext();
    if (isFetching() && !m_tick.isActive())
        m_tick.start();
    // Reached with nothing queued or under way. A call that finds everything already kept, such as
    // keep() for a whole chapter, emits done() again.
    if (!isFetching() && m_waiting.isEmpty() && !m_asked.isEmpty() && !m_paused && !m_diskFull) {
        m_tick.stop();
        emit progressed();
        emit done();
    }
}

// Needs a non-empty queue, which schedule() checks before calling.
void OfflineRecordings::startNext() {
    const Page p = m_waiting.takeFirst();
    const QString relative = relativeFile(p);
    const QString file = Storage::path(relative);
    const QString folder = QFileInfo(file).path();
    QDir().mkpath(folder);
    if (!inStorageWithoutLinks(file + QStringLiteral(".part"))) {
        MLOG << "Save ERR! a link on the way to " << file;
        // Given up without a retry, and without pageFailed(): waiting would not remove the link.
        // keep() for this voice gives it another chance.
        m_failed.insert(p);
        return;
    }
    auto* fetch = new FileFetch(this);
    m_transfers.append({p, fetch});
    // Progress signals just set a flag; tick() turns however many there were into one progressed()
    // per interval.
    connect(fetch, &FileFetch::progress, this, [this] { m_tickPending = true; });
    // Looked up by pointer, because positions shift as other transfers end. A fetch that drop() or
    // stopAll() has taken off the list is not found, and its end is ignored.
    connect(fetch, &FileFetch::finished, this, [this, fetch](FileFetch::End end) {
        for (int i = 0; i < m_transfers.size(); ++i) {
            if (m_transfers[i].fetch == fetch) {
                finished(i, int(end));
                return;
            }
        }
    });
    fetch->fetch(recordingUrl(p), file + QStringLiteral(".part"), m_timeoutMs);
}

void OfflineRecordings::finished(int index, int end) {
    // Taken off the list at once, which frees the connection for the schedule() at the end.
    const Transfer t = m_transfers.takeAt(index);
    const Page p = t.page;
    const QString why = t.fetch->errorText();
    m_bytesDone += t.fetch->received();
    t.fetch->deleteLater();
    m_tickPending = true;
    const QString part = Storage::path(relativeFile(p)) + QStringLiteral(".part");
    switch (FileFetch::End(end)) {
    case FileFetch::End::Whole: {
        // Decoded on a worker: a page's whole recording takes a while.
        m_checking.insert(p);
        // The worker gets copies of the page and path. The queued call brings the verdict back to
        // this object's thread, where the containers can be changed without a lock.
        m_checks.start([this, p, part] {
            QString reason;
            const bool playable = RecordingCheck::isPlayable(part, &reason);
            QMetaObject::invokeMethod(
                this, [this, p, playable, reason] { checked(p, playable, reason); },
                Qt::QueuedConnection);
        });
        break;
    }
    case FileFetch::End::WriteFailed:
        MLOG << "Save ERR! " << why << " (" << part << ")";
        // What is whole stays; the cut file goes, to give back its space.
        QFile::remove(part);
        // Back to the head of the queue without counting as a try. The other transfers are stopped
        // as well, and returning here skips schedule(), so fetching rests until resume().
        m_waiting.prepend(p);
        m_diskFull = true;
        stopAll();
        plan();
        emit diskFull();
        emit progressed();
        return;
    case FileFetch::End::Cut:
    case FileFetch::End::Refused:
        retry(p, why);
        break;
    }
    schedule();
}

void OfflineRecordings::checked(const Page& p, bool playable, const QString& why) {
    m_checking.remove(p);
    const QString file = Storage::path(relativeFile(p));
    const QString part = file + QStringLiteral(".part");
    // The chapter may have been removed or everything cancelled while the worker was decoding.
    if (!asked(p)) {
        QFile::remove(part);
    } else if (!playable) {
        // Deleted before the retry so that the next attempt starts afresh instead of continuing a
        // bad file. A cut transfer, by contrast, leaves its part in place.
        QFile::remove(part);
        retry(p, QStringLiteral("not a playable recording: ") + why);
    } else {
        // QFile::rename() does not overwrite, so an older file of that name has to go first.
        QFile::remove(file);
        if (QFile::rename(part, file)) {
            m_kept[p.voice][p.chapter].insert(p.page, QFileInfo(file).size());
            emit changed();
        } else {
            retry(p, QStringLiteral("the finished file could not take its name"));
        }
    }
    schedule();
}

void OfflineRecordings::retry(const Page& p, const QString& why) {
    const int tries = ++m_tries[p];
    MLOG << "Error: keeping " << p.voice << ' ' << p.chapter << ':' << p.page << ", try " << tries
         << ": " << why << " (" << recordingUrl(p) << ")";
    // With the defaults of 3 attempts and 1000 ms, the first failure waits 1 second, the second 2
    // seconds, and the third gives the page up.
    if (tries >= m_attempts) {
        m_failed.insert(p);
        emit pageFailed(p.voice, p.chapter, p.page);
        return;
    }
    // Back in line after a wait, so that a server in trouble is not hammered.
    m_retrying.insert(p);
    QTimer::singleShot(m_retryWaitMs * tries, this, [this, p] {
        m_retrying.remove(p);
        // Things may have changed during the wait: the page may have been cancelled, or cancelled
        // and asked for again and so be in the queue already.
        if (asked(p) && !m_failed.contains(p) && !m_waiting.contains(p))
            m_waiting.prepend(p);
        schedule();
    });
}

// Puts the pages back in the queue and leaves their ".part" files, so that a later transfer can go
// on from them. Whether anything restarts is up to the caller's flags and schedule().
void OfflineRecordings::stopAll() {
    for (const Transfer& t : std::as_const(m_transfers)) {
        m_bytesDone += t.fetch->received();
        t.fetch->close();
        t.fetch->deleteLater();
        m_waiting.prepend(t.page);
    }
    m_transfers.clear();
    m_tick.stop();
}

// Tells of progress if there was some since the last tick, then stops the timer once nothing is
// under way; schedule() starts it again.
void OfflineRecordings::tick() {
    if (m_tickPending) {
        m_tickPending = false;
        emit progressed();
    }
    if (!isFetching())
        m_tick.stop();
}
