/*
 * Carries a signal out of its handler into the event loop: the handler writes one byte to a socket
 * pair, the notifier wakes on the other end, and readSignal() reports it and quits.
 */
#include "platform/QuitSignals.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fds[2] = {-1, -1};

void onSignal(int) {
    // Only async-signal-safe work here; the event loop does the rest.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
}
} // namespace

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent) {
    m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignal);
}

QuitSignals* QuitSignals::install() {
    static QuitSignals* instance = nullptr;
    if (instance || !QCoreApplication::instance())
        return instance;
    // The channel and its notifier must exist before the handlers are installed, as a signal may
    // arrive immediately afterwards.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0) {
        MLOG << "Error: no quit signal channel";
        return nullptr;
    }
    instance = new QuitSignals(QCoreApplication::instance());
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    return instance;
}

void QuitSignals::readSignal() {
    char byte = 0;
    // The byte has to be taken out, or the notifier would keep firing.
    [[maybe_unused]] const ssize_t n = ::read(g_fds[1], &byte, 1);
    emit received();
    QCoreApplication::quit();
}
