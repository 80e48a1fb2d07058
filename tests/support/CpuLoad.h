#pragma once

#include <QList>

#include <sched.h>
#include <sys/types.h>

// A small machine kept busy, for as long as it lives: every thread of this process (and every
// thread it starts meanwhile, which inherits the pinning) and the tests' own sound server, when
// its pid file is found, run on two processors only (on a machine of one, on that one), and on
// each of those a process spins without a pause. Everything is put back on destruction.
class CpuLoad {
public:
    CpuLoad();
    ~CpuLoad();
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

    // The busy processes run; false when they could not be started.
    bool isRunning() const { return m_spinners.size() == 2; }

private:
    struct Pinned {
        pid_t tid;
        cpu_set_t before;
    };
    void pin(pid_t tid, const cpu_set_t& to);

    QList<Pinned> m_pinned;
    QList<pid_t> m_spinners;
};
