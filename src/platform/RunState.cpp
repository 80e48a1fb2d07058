/*
 * Calls the registered reset functions in the order they were added.
 */
#include "platform/RunState.h"

#include <vector>

namespace {
// Made on first use, since MIRVALE_RUN_RESET registers during static initialisation.
std::vector<std::function<void()>>& fns() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void RunState::onReset(std::function<void()> fn) {
    fns().push_back(std::move(fn));
}

void RunState::reset() {
    for (const auto& fn : fns())
        fn();
}
