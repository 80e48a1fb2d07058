/*
 * Declares the two D-Bus faces of Mpris, one class for each interface. Qt builds the bus interface
 * from the class info, the properties, the public slots and the signals, so the capitalised names
 * and the argument types are what clients see and must match the MPRIS convention. Fixed answers
 * stand inline; the rest is passed to the Mpris object.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

class Mpris;

/* The application's side of the service: fixed answers only. It offers neither quitting nor
   raising a window, and no track list. */
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    explicit MprisRootAdaptor(Mpris* parent);
    bool canQuit() const { return false; }
    bool canRaise() const { return false; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Mirvale"); }
    QString desktopEntry() const { return QStringLiteral("mirvale"); }
    /* Shared by both list properties: no address schemes and no file types can be opened from
       outside. */
    QStringList none() const { return {}; }
public slots:
    /* The interface requires these methods, so they exist and do nothing, in line with canRaise()
       and canQuit(). */
    void Raise() {}
    void Quit() {}
};

/* The player's side of the service. Its property values come from Mpris or are constants. */
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ minimumRate)
    Q_PROPERTY(double MaximumRate READ maximumRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ no)
    Q_PROPERTY(bool CanGoPrevious READ no)
    Q_PROPERTY(bool CanPlay READ loaded)
    Q_PROPERTY(bool CanPause READ loaded)
    Q_PROPERTY(bool CanSeek READ loaded)
    Q_PROPERTY(bool CanControl READ yes)
public:
    explicit MprisPlayerAdaptor(Mpris* parent);
    QString playbackStatus() const;
    double rate() const;
    void setRate(double rate);
    double minimumRate() const { return 1; }
    /* The fastest rate announced to clients; together with minimumRate() it bounds what their
       speed controls offer. */
    double maximumRate() const { return 1.375; }
    QVariantMap metadata() const;
    double volume() const { return 1; }
    qlonglong position() const;
    bool yes() const { return true; }
    bool no() const { return false; }
    /* Serves CanPlay, CanPause and CanSeek alike; Mpris::setState() announces the same three names
       when the flag changes. */
    bool loaded() const;
public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    /* Empty to match CanGoNext and CanGoPrevious, which answer false. */
    void Next() {}
    void Previous() {}
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    void OpenUri(const QString&) {}
signals:
    /* Microseconds; emitted from Mpris::seeked(). */
    void Seeked(qlonglong position);

private:
    /* Also the QObject parent, which deletes this adaptor, so the pointer stays valid for as long
       as the adaptor can be called. */
    Mpris* m_mpris;
};
