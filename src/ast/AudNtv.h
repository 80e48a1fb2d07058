#pragma once

#include <QString>

class PcmPlayer;
class Mpris;

// The native player: background audio with a playback rate, now-playing information and remote
// play and pause through the desktop's media controls (MPRIS on the session bus).
class AudNtv {
public:
    static void loadAndPlay(const QString& nme);
    static void play();
    static void pause();
    static void seek(qint64 tim);
    static void setSpeed(double num);
    static void destroy();
    static qint64 duration();
    static qint64 position();
    static void queue(const QString& nme);
    // The recording ended and playback ends with it, even if a queued page had begun.
    static void stopAfterEnd();
    static QString slot() { return _nme; }
    static double playSpeed() { return _playSpeed; }
    static bool inited() { return _inited; }
    static PcmPlayer* player() { return _player; }

    // Remote commands of the system's now-playing controls.
    // Each acts on what sounds, or does nothing when there is nothing it could act on.
    static void remotePlay();
    static void remotePause();
    // Paused at the start of the recording.
    static void remoteStop();
    static void remoteSeek(qint64 ms);
    // Publishes title, artist, artwork, position and duration, then applies the speed.
    static void nowPlaying();
    // The desktop's media controls let go of the app.
    static void dropService();

private:
    static void create();
    static QString _nme;
    static PcmPlayer* _player;
    static bool _inited;
    static double _playSpeed;
};
