#pragma once

#include <QObject>
#include <QString>

class ContentUrls;
class HttpGet;
class Selection;
class Settings;

// One recording download at a time into a slot file. A main download (`ply`) shows its progress
// (`prg`) and failure and starts playback once saved; a prefetch fetches a later page silently.
class RecordingDownloader : public QObject {
    Q_OBJECT
public:
    explicit RecordingDownloader(QObject* parent = nullptr);
    ~RecordingDownloader() override;

    // Downloads the recording of chapter page `chp`:`pge` from `url` into `file`, the slot
    // `slot`'s file; a file address is copied without a request. An empty url fails at once.
    void start(const QString& slot, const QString& file, const QString& url, int chp, int pge,
               bool ply, bool prg);
    // The download in flight shows, saves and changes nothing more.
    void stop();
    void close();

    // A download is in flight for this chapter page.
    bool isFetching(int chp, int pge) const;
    // Turns the prefetch in flight into the main download: its progress and failure show and
    // playback starts once it is saved. False when none is in flight.
    bool promote();
    QString slot() const { return m_slot; }

    // Connect and transfer time-out in milliseconds: the longest wait for the next bytes.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // The longest a whole download may take, in milliseconds.
    void setDeadline(int ms) { m_deadlineMs = ms; }

    // A body over this many bytes is no recording and fails as it arrives: a page's recording
    // is a few megabytes at most.
    static constexpr qint64 MAX_BYTES = 32LL << 20;

signals:
    // A main download's share received so far, in percent.
    void progress(int percent);
    // A main download failed.
    void failed();
    // The recording of `chp`:`pge` has been saved whole into `slot`'s file.
    void saved(const QString& slot, int chp, int pge, bool ply);

private:
    void onProgress(qint64 received, qint64 total);
    void onFinished();
    void fail(const QString& why);
    void copyLocal(const QString& path);

    bool m_stopped = false;
    // A phone on a poor network may wait long for the first bytes; a stream that says nothing
    // for this long is dead.
    int m_timeoutMs = 20000;
    // A recording at the slowest network that still plays is in well within this.
    int m_deadlineMs = 5 * 60 * 1000;
    QString m_slot;
    QString m_file;
    bool m_ply = false;
    bool m_prg = false;
    QString m_url;
    int m_chp = 0;
    int m_pge = 0;
    HttpGet* m_get = nullptr;
    int m_localRun = 0; // counts the local copies, so that one overtaken does nothing
};
