#pragma once

#include <QByteArray>
#include <QObject>

class Recitation;
class PcmPlayer;

// What a test process sees of the desktop, fixed before the application object exists: the
// platform may open its session bus connection while starting, and Qt keeps that connection for
// the whole process. Every test process starts with no session bus at all (tests/CMakeLists.txt
// points the address at a socket that cannot exist); tests of the native player start a private
// one of their own.
class SessionBus {
public:
    // The address of no bus.
    static QByteArray noneAddress();
    // No session bus for this process.
    static void none();
    // A private dbus-daemon for this process alone, stopped by stop() and also ended by the
    // system should this process die first. False when it cannot start.
    static bool startPrivate();
    static void stop();
};

// The player a test process runs against: the native one (reached by the desktop's media
// controls over a private session bus) or the in-process one (no session bus).
class TestPlayer {
public:
    static bool native();
    static const char* name();
    // Fixes the player of a process that is not a Qt Test run (a benchmark), before its
    // application object: "native" starts a private session bus, "inprocess" leaves none. False
    // for another name or when the bus cannot start.
    static bool choose(const QByteArray& player);
    // The recording in use by the run's player, and whether it sounds.
    static PcmPlayer* inUse(const Recitation* player);
    static bool playing(const Recitation* player);
    static QString slot(const Recitation* player);
};

// Runs a Qt Test object the way a player test does. With "-player native" or
// "-player inprocess" the object runs once against that player; without, the executable runs
// itself once for each, in turn, and fails if either does. `nativeOnly` tests need the native
// player's media controls and run only against it.
int runPlayerTest(int argc, char** argv, QObject* (*make)(), bool nativeOnly = false);

#define MIRVALE_PLAYER_TEST_MAIN(TestObject)                                                       \
    int main(int argc, char** argv) {                                                              \
        return runPlayerTest(argc, argv, [] { return static_cast<QObject*>(new TestObject); });    \
    }

#define MIRVALE_NATIVE_PLAYER_TEST_MAIN(TestObject)                                                \
    int main(int argc, char** argv) {                                                              \
        return runPlayerTest(                                                                      \
            argc, argv, [] { return static_cast<QObject*>(new TestObject); }, true);               \
    }
