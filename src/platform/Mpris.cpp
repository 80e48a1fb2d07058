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
} // namespace

Mpris::Mpris(QObject* parent)
    : QObject(parent) {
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
    if (bus.interface() && bus.interface()->isServiceRegistered(m_service))
        m_service += QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid());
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
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mirvale/page"))));
    map.insert(QStringLiteral("xesam:title"), m_info.title);
    map.insert(QStringLiteral("xesam:artist"), QStringList{m_info.artist});
    map.insert(QStringLiteral("mpris:length"), m_info.durationMs * 1000);
    if (!m_info.artUrl.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), m_info.artUrl);
    return map;
}

qint64 Mpris::positionUs() const {
    return (positionSource ? positionSource() : m_info.positionMs) * 1000;
}

void Mpris::publish(const Info& info) {
    m_info = info;
    changed(PLAYER_IFACE, {{QStringLiteral("Metadata"), metadata()}});
}

void Mpris::setPlaying(bool playing) {
    if (playing == m_playing && m_status != QLatin1String("Stopped"))
        return;
    m_playing = playing;
    m_status = QStringLiteral("Paused");
    changed(PLAYER_IFACE, {{QStringLiteral("PlaybackStatus"), playbackStatus()}});
}

void Mpris::setRate(double rate) {
    if (qFuzzyCompare(rate, m_rate))
        return;
    m_rate = rate;
    changed(PLAYER_IFACE, {{QStringLiteral("Rate"), rate}});
}

void Mpris::seeked(qint64 positionMs) {
    if (m_registered)
        emit m_player->Seeked(positionMs * 1000);
}

void Mpris::changed(const QString& interface, const QVariantMap& properties) {
    if (!m_registered)
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(OBJECT_PATH, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << interface << properties << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
