#pragma once

#include <QString>

// The playback facade: sends every call to the native or the in-process player, runs the two
// slot files and continuous playback through the chapter.
class AudPlayer {
public:
    static inline const QString SND_PLAY = QStringLiteral("snd_play");
    static inline const QString SND_PAUSE = QStringLiteral("snd_pause");

    // The slot to play next: "s1" or "s2".
    static QString nxtSnd;
    // Resume position: milliseconds for the in-process player, seconds for the native one.
    static double plyPos;

    // Plays the slot named by nxtSnd, or downloads the selected page into it first.
    static void start();
    static void loadAndPlay(const QString& nme);
    static void pause();
    static void play();
    static void seek(qint64 tim);
    static void setSpeed(double num);
    static void destroy();
    // Lets go of the recording in the player in use; downloads go on.
    static void release();
    // The app quits: destroy, and the desktop's media controls let go.
    static void quit();
    static void switchNxtSnd();
    static qint64 duration();
    static qint64 position();

    // The recording in use has ended: both players report here.
    static void ended();
    // Which chapter page a saved slot holds, so an ended slot is never replayed as the next page.
    static void slotSaved(const QString& nme, int chp, int pge);
    static QString slotFile(const QString& nme);
    // Lets the player in use decode the slot to play next, so that it follows without a gap.
    static void queueNxt();
};
