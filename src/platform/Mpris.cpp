#include "platform/Mpris.h"

#include "platform/Log.h"
#include "platform/MprisAdaptors.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace {
const QString OBJECT_PATH = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PLAYER_IFACE = QStringLiteral("org.mpris.MediaPlayer2.Player");
// The track id of no track, as the MPRIS convention names it.
const QString NO_TRACK = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
} // namespace

Mpris::Mpris(QObject* parent)
    : QObject(parent) {
    // Both adaptors are children of this object: that is how ExportAdaptors finds them, and it
    // ties their lifetime to it.
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this);
}

Mpris::~Mpris() {
    if (!m_registered)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(OBJECT_PATH);
    bus.unregisterService(m_service);
}

bool Mpris::registerService() {
    if (m_registered)
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    // A second running copy takes a name of its own, as the MPRIS convention asks.
    m_service = QStringLiteral("org.mpris.MediaPlayer2.mirvale");
    // Process 4711 would become org.mpris.MediaPlayer2.mirvale.instance4711.
    if (bus.interface() && bus.interface()->isServiceRegistered(m_service))
        m_service += QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
    // The object goes on the bus before the name, so a client that reacts to the name finds the
    // object already there. If the name fails, the object is taken off again and a later call can
    // start afresh.
    if (!bus.registerObject(OBJECT_PATH, this, QDBusConnection::ExportAdaptors)) {
        MLOG << "Error: MPRIS object: " << bus.lastError().message();
        return false;
    }
    if (!bus.registerService(m_service)) {
        MLOG << "Error: MPRIS name: " << bus.lastError().message();
        bus.unregisterObject(OBJECT_PATH);
        return false;
    }
    m_registered = true;
    return true;
}

QVariantMap Mpris::metadata() const {
    QVariantMap map;
    if (!m_loaded || m_info.trackId.isEmpty()) {
        map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(NO_TRACK)));
        return map;
    }
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(m_info.trackId)));
    map.insert(QStringLiteral("xesam:title"), m_info.title);
    map.insert(QStringLiteral("xesam:artist"), QStringList{m_info.artist});
    map.insert(QStringLiteral("mpris:length"), m_info.lengthMs * 1000);
    if (!m_info.artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), m_info.artUrl);
    return map;
}

QString Mpris::playbackStatus() const {
    switch (m_status) {
    case Playing:
        return QStringLiteral("Playing");
    case Paused:
        return QStringLiteral("Paused");
    case Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

qint64 Mpris::positionUs() const {
    // Zero when nothing is loaded or the owner has set no source.
    return m_loaded && positionSource ? positionSource() * 1000 : 0;
}

qint64 Mpris::durationMs() const {
    return m_loaded && durationSource ? durationSource() : 0;
}

// While nothing is loaded this announces the no-track metadata; the stored info goes out once
// setState() reports a loaded recording.
void Mpris::publish(const Info& info) {
    m_info = info;
    changed({{QStringLiteral("Metadata"), metadata()}});
}

// Gathers only what differs and sends it in one signal, or none. Each member is set before the map
// is filled, because playbackStatus() and metadata() read the members.
void Mpris::setState(Status status, bool loaded) {
    QVariantMap props;
    if (status != m_status) {
        m_status = status;
        props.insert(QStringLiteral("PlaybackStatus"), playbackStatus());
    }
    if (loaded != m_loaded) {
        m_loaded = loaded;
        for (const char* can : {"CanPlay", "CanPause", "CanSeek"})
            props.insert(QLatin1String(can), loaded);
        // The metadata depends on the loaded flag: it switches between the no-track entry and the
        // full one.
        props.insert(QStringLiteral("Metadata"), metadata());
    }
    if (!props.isEmpty())
        changed(props);
}

void Mpris::setRate(double rate) {
    if (qFuzzyCompare(rate, m_rate))
        return;
    m_rate = rate;
    changed({{QStringLiteral("Rate"), rate}});
}

// Clients run their own clock from the last known position, so a jump has to be announced;
// ordinary progress does not.
void Mpris::seeked(qint64 positionMs) {
    if (m_registered)
        emit m_player->Seeked(positionMs * 1000);
}

// A repeated play is dropped here, so the owner is asked only when there is something to start.
void Mpris::play() {
    if (m_loaded && m_status != Playing)
        emit playRequested();
}

void Mpris::pause() {
    if (m_status == Playing)
        emit pauseRequested();
}

void Mpris::playPause() {
    if (m_status == Playing)
        pause();
    else
        play();
}

void Mpris::stop() {
    if (m_loaded && m_status != Stopped)
        emit stopRequested();
}

void Mpris::seekBy(qint64 offsetUs) {
    if (!m_loaded)
        return;
    // Back past the start is the start; on past the end would be the next track, which there
    // is none of.
    const qint64 to = qMax<qint64>(0, positionUs() + offsetUs) / 1000;
    // With a 60 s recording at 55 s, an offset of +10 s gives 65000 ms and is dropped; at 10 s, an
    // offset of -15 s is held at 0 and sent on.
    if (to < durationMs())
        emit seekRequested(to);
}

void Mpris::setPosition(const QString& trackId, qint64 positionUs) {
    // The track id guards against a late command: a client still showing the previous recording
    // must not move the position in the current one. A position at or past the end is ignored, not
    // clamped.
    if (!m_loaded || trackId != m_info.trackId || positionUs < 0 ||
        positionUs / 1000 >= durationMs())
        return;
    emit seekRequested(positionUs / 1000);
}

void Mpris::changed(const QVariantMap& properties) {
    if (!m_registered)
        return;
    // Qt does not announce property changes of exported adaptors by itself, so the standard signal
    // is built by hand.
    QDBusMessage signal =
        QDBusMessage::createSignal(OBJECT_PATH, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed values and the names of properties to be read
    // again; that last list is empty because the values travel along.
    signal << PLAYER_IFACE << properties << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
