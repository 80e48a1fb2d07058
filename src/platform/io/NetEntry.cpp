// The network module's entry: HTTP over Qt Network.
#include "platform/io/QtHttpEngine.h"
#include "platform/IoModule.h"

namespace {
const IoModule::Factories kFactories = {
    []() -> HttpEngine* { return new QtHttpEngine(); },
    nullptr,
    nullptr,
    nullptr,
};
} // namespace

extern "C" Q_DECL_EXPORT const IoModule::Factories* mirvaleIoFactories() {
    return &kFactories;
}
