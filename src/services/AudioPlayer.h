#pragma once

#include <QObject>
#include <QString>

class PcmPlayer;

// One recording at a time, decoded from a slot file and played through one PcmPlayer. A file
// queued before the current one ends follows it without a gap. Positions are milliseconds.
// The two kinds differ in what the desktop is told and may ask: see the hooks below.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(QObject* parent = nullptr);
    ~AudioPlayer() override;

    // Plays `file` as slot `slot`. A file already sounding on from the last one, queued, is
    // only taken as that slot.
    void loadAndPlay(const QString& slot, const QString& file);
    void play();
    void pause();
    // Plays from `ms`; the end or beyond, or before the start, is no place to play from.
    void seek(qint64 ms);
    // Decodes `file` so that it follows the current recording without a gap; also while the
    // current one is still being decoded, then it is spliced on once loaded.
    void queue(const QString& file);
    // The recording ended and playback ends with it, even if a queued one had begun.
    void stopAfterEnd();
    // Lets go of the recording; a paused one is not resumed by the next.
    void release();
    virtual void setSpeed(double rate);
    // The desktop's media controls let go of the app.
    virtual void dropService() {}
    virtual bool isNative() const = 0;

    qint64 duration() const;
    qint64 position() const;
    // The recording sounds (or is about to, once loaded).
    bool isPlaying() const;
    // Where play() resumes.
    qint64 resumeAt() const;
    QString slot() const { return m_slot; }
    PcmPlayer* pcm() const { return m_pcm; }

signals:
    // The recording ended; a queued one may go on sounding.
    void ended();
    // The recording cannot be played at all: nothing could play one.
    void unplayable();
    // This player gave up for the run: another has to take over.
    void gaveUp();
    // A recording that was there has been let go of.
    void halted();
    // The desktop's controls, or a seek from a pause, made playback go on or stop.
    void resumedElsewhere();
    void pausedElsewhere();
    // The desktop's controls moved the position.
    void movedElsewhere(qint64 ms);
    // The desktop's controls ask to play.
    void playRequested();

protected:
    // A new PcmPlayer is about to load.
    virtual void created() {}
    // Playing, pausing, loading or letting go changed what sounds.
    virtual void changed() {}
    virtual void played() {}
    virtual void loading() {}
    virtual void sought(qint64 ms) { Q_UNUSED(ms) }
    virtual void failed(const QString& why) = 0;
    bool isPaused() const { return m_paused; }
    void setResume(qint64 ms, bool paused);

private:
    QString m_slot;
    PcmPlayer* m_pcm = nullptr;
    qint64 m_resumeMs = 0;
    // Paused since the recording last played; a loaded recording that is neither playing nor
    // paused has ended or been stopped.
    bool m_paused = false;
    // Where play() resumes was set since the pause (a seek, the desktop's controls).
    bool m_moved = false;
};
