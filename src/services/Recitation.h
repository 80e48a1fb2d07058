#pragma once

#include "services/NativePlayer.h"
#include "services/RecordingDownloader.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>

class AudioPlayer;
class OfflineRecordings;
class ContentUrls;
class DataSet;
class Platform;
class Selection;
class Settings;

// The recitation: plays the selected page through the player chosen for the run, runs the two
// slot files and their downloads, and continuous playback through the chapter. It tells what
// happens through its signals; the reading screen decides what to show.
class Recitation : public QObject {
    Q_OBJECT
public:
    // Plays the page `selection` holds, in the language and voice of `settings`.
    Recitation(Settings& settings, Selection& selection, const DataSet& data,
               const ContentUrls& urls, const Platform& platform, QObject* parent = nullptr);
    ~Recitation() override;

    // Chooses the player for the run: the native one when the desktop supports it.
    void init();
    bool isNative() const;
    // The player in use.
    AudioPlayer& player() const { return *m_player; }
    RecordingDownloader& downloader() { return m_dwn; }
    // Where kept pages and the reader's own files are found; they play with no request.
    void setOfflineRecordings(OfflineRecordings* offline) { m_offline = offline; }

    // The reading screen is the current screen: only there does playback start or go on to the
    // next page.
    void setReading(bool reading) { m_reading = reading; }

    // Opens the player on the selected page: no slot left from before, the first slot next.
    void begin();
    // Plays the slot named by nextSlot(), or downloads the selected page into it first.
    void start();
    void pause();
    void play();
    void seek(qint64 ms);
    void setSpeed(double rate);
    // Lets go of the recording and stops the download in flight.
    void destroy();
    // Lets go of the recording in the player in use; downloads go on.
    void release();
    // The app quits: destroy, and the desktop's media controls let go.
    void quit();

    qint64 duration() const;
    qint64 position() const;
    bool isPlaying() const;
    // The slot to play next: "s1" or "s2".
    QString nextSlot() const { return m_next; }
    static QString slotFile(const QString& slot);

signals:
    // A main download is under way: nothing to play yet.
    void fetching();
    void progress(int percent);
    // A main download failed, or the recording saved cannot be played at all.
    void failed();
    // A main download has been saved and plays.
    void ready();
    // Playback started or went on; the seek bar follows it.
    void playing();
    // Playback paused or its recording was let go of.
    void halted();
    // The desktop's controls, or a seek from a pause, made playback go on or pause.
    void resumedElsewhere();
    void pausedElsewhere();
    // The desktop's controls moved the position, in milliseconds.
    void movedElsewhere(qint64 ms);
    // Continuous playback went on to the next page of the chapter, now selected.
    void pageTurned();
    // The next page is decoded to follow the current one.
    void nextQueued();
    // The last recording to play has been heard to its end: nothing sounds until play.
    void finished();

private:
    void use(AudioPlayer* player);
    void fallBack();
    void ended();
    void saved(const QString& slot, int chp, int pge, bool ply);
    void queueNext();
    void switchNext();
    bool continuous() const;
    bool hasNextPage() const;
    // A kept or own file of the page as a file address, else its address on the server.
    QString source(int chp, int pge) const;

    // What the desktop shows of the selected page.
    NativePlayer::NowPlaying nowPlaying() const;

    Settings& m_settings;
    Selection& m_selection;
    const DataSet& m_data;
    const ContentUrls& m_urls;
    const Platform& m_platform;
    AudioPlayer* m_player = nullptr;
    RecordingDownloader m_dwn;
    QString m_next = QStringLiteral("s1");
    // The chapter page each slot was last saved with.
    QHash<QString, QPair<int, int>> m_slotPages;
    bool m_reading = false;
    OfflineRecordings* m_offline = nullptr;
};
