/*
 * Runs jobs one at a time in the order posted, on a thread that is started on demand and returns
 * once the queue is empty; one mutex guards both the queue and the running flag.
 */
#include "platform/StartWorker.h"

#include <deque>
#include <mutex>
#include <thread>

namespace {
struct Worker {
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
    std::thread thread;
    bool running = false;

    ~Worker() {
        if (thread.joinable())
            thread.join();
    }

    void loop() {
        for (;;) {
            std::function<void()> job;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (jobs.empty()) {
                    // Cleared under the lock that found the queue empty, so a concurrent post is
                    // either run by this loop or sees false and starts a new thread.
                    running = false;
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
};

Worker& worker() {
    static Worker w;
    return w;
}
} // namespace

void StartWorker::post(std::function<void()> job) {
    Worker& w = worker();
    const std::lock_guard<std::mutex> lock(w.mutex);
    w.jobs.push_back(std::move(job));
    if (w.running)
        return;
    // A thread that ran dry has cleared `running` and needs no more of the lock to end.
    if (w.thread.joinable())
        w.thread.join();
    w.running = true;
    w.thread = std::thread([&w] { w.loop(); });
}
