// The network module's entry: HTTP over Qt Network.
#include "platform/io/QtHttpEngine.h"
#include "platform/IoModule.h"
#include "platform/Layout.h"

namespace {
const IoModule::Factories kFactories = {
    []() -> HttpEngine* { return new QtHttpEngine(); },
    nullptr,
    nullptr,
    nullptr,
};
} // namespace

MIRVALE_IO_MODULE(kFactories)
