#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>

class ContentUrls;
class DataSet;
class FileFetch;
class Settings;

// Recordings kept in storage for listening without a connection, and the folders of the
// reader's own files that stand in for a voice's server. A voice is a text language and the
// reader or reciter number: "ar1" to "ar3", "fa1" to "fa5". Kept pages lie under
// MV4_0/kept/<voice>/<chapter>/<Quran page>.mp3; a file counts as kept only once it has come
// whole and decodes. What is asked to be kept is stored, so that the fetching goes on after a
// restart; a cut file goes on with a byte range where the server allows it.
class OfflineRecordings : public QObject {
    Q_OBJECT
public:
    enum class Held { None, Partly, Whole };

    struct Progress {
        int pagesKept = 0;       // of the chapters asked for
        int pagesTotal = 0;      // in the chapters asked for
        int pagesFailed = 0;     // given up after the retries
        qint64 bytesFetched = 0; // this run, in flight included
        qint64 bytesKept = 0;    // the storage all kept recordings take
    };

    OfflineRecordings(const ContentUrls& urls, const DataSet& data, QObject* parent = nullptr);
    ~OfflineRecordings() override;

    static QString voiceOf(const Settings& settings);
    static QStringList voices();

    // Reads what was asked and what is kept from storage and goes on fetching; once the data
    // set is loaded.
    void restore();

    // Asks for the chapters of a voice to be kept; 0 stands for the whole Quran.
    void keep(const QString& voice, const QList<int>& chapters);
    void pause();
    void resume();
    // Drops everything asked for that is not kept yet, with its cut files.
    void cancel();
    bool isPaused() const { return m_paused; }
    bool isFetching() const;
    // Fetching stopped on a write that failed (a full disk); resume() tries again.
    bool isStoppedByDisk() const { return m_diskFull; }

    void removeChapter(const QString& voice, int chapter);
    void removeVoice(const QString& voice);

    Held chapterHeld(const QString& voice, int chapter) const;
    int keptPages(const QString& voice, int chapter) const;
    bool isFailed(const QString& voice, int chapter, int page) const;
    Progress progress() const;

    // The file to play chapter page `page` of `chapter` from without a request: the kept file,
    // else the reader's own; empty when there is none.
    QString localFile(const QString& voice, int chapter, int page) const;
    QString keptFile(const QString& voice, int chapter, int page) const;
    // Puts the pages of `chapter` from `page` on in front of the rest: the listener needs them
    // first.
    void preferPage(const QString& voice, int chapter, int page);

    // A folder laid out as the content server lays out one voice's recordings (or the content
    // root holding it) becomes the voice's source; false, with the reason, when it is not.
    bool setOwnFolder(const QString& voice, const QString& folder, QString* why = nullptr);
    void clearOwnFolder(const QString& voice);
    QString ownFolder(const QString& voice) const { return m_own.value(voice); }

    // Tests and benches: connections at once, attempts per page, the wait before a retry.
    void setConnections(int n) { m_connections = qMax(1, n); }
    void setAttempts(int n) { m_attempts = qMax(1, n); }
    void setRetryWait(int ms) { m_retryWaitMs = ms; }
    void setTimeout(int ms) { m_timeoutMs = ms; }

    // Storage paths, relative.
    static inline const QString KEPT = QStringLiteral("MV4_0/kept");
    static inline const QString KEEP_LIST = QStringLiteral("MV4_0/keep.txt");
    static inline const QString OWN_LIST = QStringLiteral("MV4_0/own.txt");

signals:
    // At most a few times a second while fetching.
    void progressed();
    // A chapter's kept pages changed (a page kept, a chapter removed).
    void changed();
    // A page was given up after its attempts.
    void pageFailed(const QString& voice, int chapter, int page);
    // Fetching stopped on a failed write; what is whole stays kept.
    void diskFull();
    // Everything asked for is kept or given up.
    void done();

private:
    struct Page {
        QString voice;
        int chapter = 0;
        int page = 0;
        bool operator==(const Page& o) const {
            return voice == o.voice && chapter == o.chapter && page == o.page;
        }
    };
    struct Transfer {
        Page page;
        FileFetch* fetch = nullptr;
    };
    friend size_t qHash(const Page& p, size_t seed) {
        return qHashMulti(seed, p.voice, p.chapter, p.page);
    }

    QString relativeFile(const Page& p) const;
    QString recordingUrl(const Page& p) const;
    QString chapterName(const QString& voice, int chapter, int page) const;
    void scanKept();
    void store() const;
    void storeOwn() const;
    void plan();
    void schedule();
    // What is asked for has changed: stored, the waiting pages planned again, fetching gone on
    // with where it may.
    void replan();
    // Stops the transfers of the pages `which` picks and forgets that they were given up.
    void drop(const std::function<bool(const Page&)>& which);
    void startNext();
    void finished(int index, int end);
    void checked(const Page& p, bool playable, const QString& why);
    void retry(const Page& p, const QString& why);
    void stopAll();
    void tick();
    int chapterPages(int chapter) const;
    bool asked(const Page& p) const;

    const ContentUrls& m_urls;
    const DataSet& m_data;
    // voice -> chapters asked for
    QHash<QString, QSet<int>> m_asked;
    // voice -> chapter -> kept chapter pages with their sizes
    QHash<QString, QHash<int, QHash<int, qint64>>> m_kept;
    QHash<QString, QString> m_own;
    QList<Page> m_waiting;
    QList<Transfer> m_transfers;
    QSet<Page> m_checking;
    QSet<Page> m_retrying; // waiting out the pause before another try
    QHash<Page, int> m_tries;
    QSet<Page> m_failed;
    bool m_paused = false;
    bool m_diskFull = false;
    bool m_restored = false;
    int m_connections = 3;
    int m_attempts = 3;
    int m_retryWaitMs = 1000;
    int m_timeoutMs = 20000;
    qint64 m_bytesDone = 0; // of transfers that ended
    QTimer m_tick;
    bool m_tickPending = false;
    QThreadPool m_checks;
};
