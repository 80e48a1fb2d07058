#include "ast/Snd.h"

#include "platform/Log.h"
#include "platform/RunState.h"

#include <QDBusConnection>

bool Snd::ntvPly = false;

MIRVALE_RUN_RESET([] { Snd::ntvPly = false; })

void Snd::init() {
    // The desktop's media controls reach the native player over the session bus; without one
    // there is nothing native to offer.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Connected means the bus has answered the connection's hello.
    ntvPly = bus.isConnected();
    MLOG << "Snd: native player " << (ntvPly ? "supported" : "not supported");
}
