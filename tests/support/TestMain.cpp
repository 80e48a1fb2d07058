/*
 * Runs a test object against the native or the in-process player, with the session bus settled
 * before the application object is made. Without a -player argument, runPlayerTest() only starts
 * the same executable again for each player and combines the exit statuses. With one, it sets up
 * the bus, builds the application, runs the test and stops the bus. The chosen player and the bus
 * daemon's process id are kept as state of the whole process.
 */
#include "TestMain.h"

#include "platform/PcmPlayer.h"
#include "services/AudioPlayer.h"
#include "services/Recitation.h"

#include <QApplication>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
bool g_native = false;
// Zero while this process has no daemon; stop() relies on it.
pid_t g_daemon = 0;

void forgetStarter() {
    unsetenv("DBUS_STARTER_ADDRESS");
    unsetenv("DBUS_STARTER_BUS_TYPE");
}

// One line from the pipe, waiting at most `ms` for it.
QByteArray readLine(int fd, int ms) {
    QByteArray line;
    QElapsedTimer clock;
    clock.start();
    while (!line.endsWith('\n') && clock.elapsed() < ms) {
        pollfd p{fd, POLLIN, 0};
        // Each wait gets only the time that is left, so bytes that trickle in cannot stretch the
        // total. On a timeout or a closed pipe, what has arrived so far is returned.
        if (::poll(&p, 1, int(ms - clock.elapsed())) <= 0)
            break;
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            break;
        line += c;
    }
    return line.trimmed();
}

// Runs this executable once more with `extra` after the arguments; its exit status.
int runSelf(char** argv, const std::vector<const char*>& extra) {
    std::vector<char*> args;
    for (char** a = argv; *a; ++a)
        args.push_back(*a);
    for (const char* e : extra)
        args.push_back(const_cast<char*>(e));
    args.push_back(nullptr);
    // Flushed so that what this process has printed comes out ahead of the child's output.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv("/proc/self/exe", args.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return 1;
    // A child ended by a signal gives 128 plus the signal's number, as in a shell: SIGSEGV, which
    // is 11, gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
} // namespace

QByteArray SessionBus::noneAddress() {
    // Not a folder, so never a socket.
    return QByteArrayLiteral("unix:path=/dev/null/no-session-bus");
}

void SessionBus::none() {
    forgetStarter();
    qputenv("DBUS_SESSION_BUS_ADDRESS", noneAddress());
}

bool SessionBus::startPrivate() {
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The daemon ends with this process, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl() took effect, no signal would follow; a changed parent
        // id reveals that case.
        if (::getppid() != parent)
            ::_exit(1);
        ::close(fds[0]);
        char printAddress[32];
        // The daemon inherits the write end of the pipe and prints its address there; descriptor 5
        // gives "--print-address=5".
        std::snprintf(printAddress, sizeof printAddress, "--print-address=%d", fds[1]);
        ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", printAddress,
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return false;
    }
    // Recorded before the wait, so that stop() can also end a daemon that gives no address.
    g_daemon = pid;
    const QByteArray address = readLine(fds[0], 10000);
    ::close(fds[0]);
    if (address.isEmpty()) {
        qWarning("dbus-daemon gave no address");
        stop();
        return false;
    }
    forgetStarter();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    return true;
}

void SessionBus::stop() {
    // Without a daemon this does nothing, so it may follow an in-process run or an earlier stop().
    if (g_daemon <= 0)
        return;
    ::kill(g_daemon, SIGTERM);
    ::waitpid(g_daemon, nullptr, 0);
    g_daemon = 0;
}

bool TestPlayer::native() {
    return g_native;
}

bool TestPlayer::choose(const QByteArray& player) {
    if (player != "native" && player != "inprocess")
        return false;
    g_native = player == "native";
    if (!g_native) {
        SessionBus::none();
        return true;
    }
    return SessionBus::startPrivate();
}

const char* TestPlayer::name() {
    return g_native ? "native" : "inprocess";
}

PcmPlayer* TestPlayer::inUse(const Recitation* player) {
    return player ? player->player().pcm() : nullptr;
}

bool TestPlayer::playing(const Recitation* player) {
    PcmPlayer* pcm = inUse(player);
    return pcm && pcm->isPlaying();
}

QString TestPlayer::slot(const Recitation* player) {
    return player ? player->player().slot() : QString();
}

int runPlayerTest(int argc, char** argv, QObject* (*make)(), bool nativeOnly) {
    std::vector<char*> args;
    QByteArray player;
    for (int i = 0; i < argc; ++i) {
        // The option and its value are kept out of args, because Qt Test would reject an option it
        // does not know.
        if (qstrcmp(argv[i], "-player") == 0 && i + 1 < argc)
            player = argv[++i];
        else
            args.push_back(argv[i]);
    }
    if (player.isEmpty()) {
        int rc = nativeOnly ? 0 : runSelf(argv, {"-player", "inprocess"});
        // The bitwise or keeps a failure of either run: 0 and 2 give 2.
        rc |= runSelf(argv, {"-player", "native"});
        return rc;
    }
    if (player != "native" && (player != "inprocess" || nativeOnly)) {
        std::fprintf(stderr, "-player: %s\n", nativeOnly ? "native" : "native or inprocess");
        return 2;
    }
    g_native = player == "native";
    if (!g_native)
        SessionBus::none();
    else if (!SessionBus::startPrivate())
        return 1;
    std::printf("Player: %s\n", TestPlayer::name());
    // The block destroys the test object and then the application before the bus they may be using
    // is stopped.
    int rc = 0;
    {
        // QApplication keeps a reference to count and the argument array, so both must outlive it.
        int count = int(args.size());
        args.push_back(nullptr);
        QApplication app(count, args.data());
        app.setAttribute(Qt::AA_Use96Dpi, true);
        const std::unique_ptr<QObject> test(make());
        rc = QTest::qExec(test.get(), count, args.data());
    }
    SessionBus::stop();
    return rc;
}
