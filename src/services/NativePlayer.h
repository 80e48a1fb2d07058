#pragma once

#include "services/AudioPlayer.h"

#include <functional>

class Mpris;

// The native player: background audio with a playback rate, now-playing information and remote
// play and pause through the desktop's media controls (MPRIS on the session bus).
class NativePlayer : public AudioPlayer {
    Q_OBJECT
public:
    // What the desktop shows as the recording's title, artist and track: read when published.
    struct NowPlaying {
        QString title;
        QString artist;
        QString trackId;
    };

    explicit NativePlayer(std::function<NowPlaying()> nowPlaying, QObject* parent = nullptr);
    ~NativePlayer() override;

    bool isNative() const override { return true; }
    void setSpeed(double rate) override;
    void dropService() override;

    // Remote commands of the system's now-playing controls.
    // Each acts on what sounds, or does nothing when there is nothing it could act on.
    void remotePlay();
    void remotePause();
    // Paused at the start of the recording.
    void remoteStop();
    void remoteSeek(qint64 ms);

protected:
    void created() override;
    void changed() override;
    void played() override;
    void loading() override;
    void sought(qint64 ms) override;
    void failed(const QString& why) override;

private:
    // Publishes title, artist, artwork, position and duration, then applies the speed.
    void publish();
    // Runs `fn` after `ms` unless the recording it was meant for has gone.
    void later(int ms, void (NativePlayer::*fn)());
    void registerService();

    std::function<NowPlaying()> m_nowPlaying;
    Mpris* m_mpris = nullptr;
    bool m_registered = false;
    double m_speed = 1;
};
