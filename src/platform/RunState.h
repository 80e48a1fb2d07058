#pragma once

#include <functional>

// Shared services keep their state for the whole run. Each registers how to return to the state
// of a fresh start, so that several starts can run in one process (tests, benchmarks).
class RunState {
public:
    static void onReset(std::function<void()> fn);
    static void reset();
};

// Registers a reset function from a service's source file.
#define MIRVALE_RUN_RESET(fn)                                                                      \
    namespace {                                                                                    \
    const bool mirvaleRunResetRegistered = (RunState::onReset(fn), true);                          \
    }
