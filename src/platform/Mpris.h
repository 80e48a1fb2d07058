#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class MprisPlayerAdaptor;

// The now-playing service of the Linux desktop: org.mpris.MediaPlayer2 and its Player interface
// on the session bus, so media keys and the desktop's controls reach the player. It tells what
// its owner sets and asks its owner to act; commands it cannot carry out are refused here.
class Mpris : public QObject {
    Q_OBJECT
public:
    enum Status { Stopped, Paused, Playing };

    explicit Mpris(QObject* parent = nullptr);
    ~Mpris() override;

    // Registers the service name; false when no session bus answers.
    bool registerService();

    struct Info {
        // The recording, as a D-Bus object path of its own; empty when nothing is loaded.
        QString trackId;
        QString title;
        QString artist;
        QString artUrl;
        // The recording's length, in milliseconds: told with its title and id, so that a client
        // never sees one recording's length beside another's name.
        qint64 lengthMs = 0;
    };
    void publish(const Info& info);
    // What sounds now; `loaded`: a recording can be played (and paused, and sought).
    void setState(Status status, bool loaded);
    void setRate(double rate);
    // The position jumped (a seek): clients set their clocks again.
    void seeked(qint64 positionMs);

    QVariantMap metadata() const;
    QString playbackStatus() const;
    Status status() const { return m_status; }
    bool isLoaded() const { return m_loaded; }
    double rate() const { return m_rate; }
    qint64 positionUs() const;
    qint64 durationMs() const;
    // Read whenever a client asks, in milliseconds.
    std::function<qint64()> positionSource;
    std::function<qint64()> durationSource;

    // The Player interface's commands, checked against the state as it was set.
    void play();
    void pause();
    void playPause();
    void stop();
    void seekBy(qint64 offsetUs);
    void setPosition(const QString& trackId, qint64 positionUs);

signals:
    void playRequested();
    void pauseRequested();
    void stopRequested();
    // A position within the recording, in milliseconds.
    void seekRequested(qint64 positionMs);
    void rateRequested(double rate);

private:
    void changed(const QVariantMap& properties);

    MprisPlayerAdaptor* m_player = nullptr;
    Info m_info;
    QString m_service;
    Status m_status = Stopped;
    bool m_loaded = false;
    double m_rate = 1;
    bool m_registered = false;
};
