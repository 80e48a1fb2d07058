#pragma once

#include <functional>
#include <future>
#include <memory>

// One thread beside the UI thread for the start's own work, done in the order it is handed
// over: the font configuration, then the loading cover's art. Sharing one thread keeps the
// memory that every thread holds on to (its stack and heap) to one. Jobs must touch nothing
// that the UI thread changes. The thread ends when it runs out of work, a later job starts
// another, and the last one is joined when the process ends.
class StartWorker {
public:
    template <typename Job> static std::future<std::invoke_result_t<Job>> run(Job job) {
        auto task =
            std::make_shared<std::packaged_task<std::invoke_result_t<Job>()>>(std::move(job));
        auto result = task->get_future();
        post([task] { (*task)(); });
        return result;
    }

private:
    static void post(std::function<void()> job);
};
