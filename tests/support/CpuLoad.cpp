/*
 * Starves the process of processor time by confining threads to at most two processors and forking
 * two children that spin there. The constructor pins first and forks last; the destructor kills
 * the spinners, then gives the recorded threads their old masks.
 */
#include "CpuLoad.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The sound server that scripts/testenv.sh started for this run.
pid_t soundServer() {
    // Zero stands for no server: the variable is unset, the file can't be read, or it holds no
    // number.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return 0;
    QFile pidFile(QFile::decodeName(runtime) + QStringLiteral("/pulse/pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(pidFile.readAll().trimmed().toLong());
}
} // namespace

CpuLoad::CpuLoad() {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    if (sched_getaffinity(0, sizeof mine, &mine) != 0)
        return;
    // The first two processors this process may run on.
    QList<int> cpus;
    // With processors 4 to 7 allowed, this picks 4 and 5.
    for (int c = 0; c < CPU_SETSIZE && cpus.size() < 2; ++c)
        if (CPU_ISSET(c, &mine))
            cpus << c;
    if (cpus.isEmpty())
        return;
    cpu_set_t two;
    CPU_ZERO(&two);
    for (const int c : cpus)
        CPU_SET(c, &two);
    const QStringList tasks =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // An affinity call covers a single thread, so each one listed under the process is pinned by
    // itself.
    for (const QString& task : tasks)
        pin(pid_t(task.toLong()), two);
    if (const pid_t server = soundServer(); server > 0) {
        const QStringList serverTasks = QDir(QStringLiteral("/proc/%1/task").arg(server))
                                            .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& task : serverTasks)
            pin(pid_t(task.toLong()), two);
    }
    const pid_t parent = getpid();
    // Two spinners, one a processor; both on the one a machine of one has.
    for (int k = 0; k < 2; ++k) {
        const int c = cpus.at(k % int(cpus.size()));
        const pid_t pid = fork();
        if (pid == 0) {
            // Ends with the test, however it ends; touches nothing of the parent's.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The death signal comes only for a parent that dies after prctl; one that died before
            // it shows as a changed parent id.
            if (getppid() != parent)
                _exit(1);
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(c, &one);
            sched_setaffinity(0, sizeof one, &one);
            for (volatile unsigned long n = 0;; n = n + 1) {
            }
        }
        if (pid > 0)
            m_spinners << pid;
    }
}

CpuLoad::~CpuLoad() {
    for (const pid_t pid : std::as_const(m_spinners)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    for (const Pinned& p : std::as_const(m_pinned))
        sched_setaffinity(p.tid, sizeof p.before, &p.before);
}

// Remembers the old mask only when the new one took hold, so the destructor restores just what was
// changed. A thread that has ended meanwhile is passed over.
void CpuLoad::pin(pid_t tid, const cpu_set_t& to) {
    Pinned p{tid, {}};
    CPU_ZERO(&p.before);
    if (sched_getaffinity(tid, sizeof p.before, &p.before) != 0)
        return;
    if (sched_setaffinity(tid, sizeof to, &to) == 0)
        m_pinned << p;
}
