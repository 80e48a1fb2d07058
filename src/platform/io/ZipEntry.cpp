// The archive module's entry: ZIP reading over libzip.
#include "platform/io/LibzipReader.h"
#include "platform/IoModule.h"

namespace {
const IoModule::Factories kFactories = {
    nullptr,
    nullptr,
    nullptr,
    []() -> ZipReader* { return new LibzipReader(); },
};
} // namespace

extern "C" Q_DECL_EXPORT const IoModule::Factories* mirvaleIoFactories() {
    return &kFactories;
}
