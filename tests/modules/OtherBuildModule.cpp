// A module as another build of the app would leave it: the right name and entry symbols, with a
// stamp that is not this build's. Its factories are all missing, so a loader that called them
// instead of refusing the module would crash the test rather than pass it.
#define MIRVALE_IO_BUILD "3.9 Qt 6.2.0 GNU 10.2.1 io 0123456789abcdef"

#include "platform/IoModule.h"

namespace {
const IoModule::Factories kFactories = {nullptr, nullptr, nullptr, nullptr};
} // namespace

MIRVALE_IO_MODULE(kFactories)
