#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class MprisPlayerAdaptor;

// The now-playing service of the Linux desktop: org.mpris.MediaPlayer2 and its Player interface
// on the session bus, so media keys and the desktop's controls reach the player.
class Mpris : public QObject {
    Q_OBJECT
public:
    explicit Mpris(QObject* parent = nullptr);
    ~Mpris() override;

    // Registers the service name; false when no session bus answers.
    bool registerService();
    QString serviceName() const { return m_service; }

    struct Info {
        QString title;
        QString artist;
        QString artUrl;
        qint64 positionMs = 0;
        qint64 durationMs = 0;
    };
    void publish(const Info& info);
    void setPlaying(bool playing);
    void setRate(double rate);
    // The position jumped (a seek): clients set their clocks again.
    void seeked(qint64 positionMs);

    QVariantMap metadata() const;
    QString playbackStatus() const { return m_playing ? QStringLiteral("Playing") : m_status; }
    double rate() const { return m_rate; }
    qint64 positionUs() const;
    // Read whenever a client asks for the position, in milliseconds.
    std::function<qint64()> positionSource;

signals:
    void playRequested();
    void pauseRequested();
    void rateRequested(double rate);

private:
    void changed(const QString& interface, const QVariantMap& properties);

    MprisPlayerAdaptor* m_player = nullptr;
    Info m_info;
    QString m_service;
    QString m_status = QStringLiteral("Stopped");
    bool m_playing = false;
    double m_rate = 1;
    bool m_registered = false;
};
