#include "services/PlayerChoice.h"

#include "platform/Log.h"

#include <QDBusConnection>

bool PlayerChoice::nativeSupported() {
    // The desktop's media controls reach the native player over the session bus; without one
    // there is nothing native to offer.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Connected means the bus has answered the connection's hello.
    const bool native = bus.isConnected();
    MLOG << "Snd: native player " << (native ? "supported" : "not supported");
    return native;
}
