// The archive module's entry: ZIP reading over libzip.
#include "platform/io/LibzipReader.h"
#include "platform/IoModule.h"
#include "platform/Layout.h"

namespace {
const IoModule::Factories kFactories = {
    nullptr,
    nullptr,
    nullptr,
    []() -> ZipReader* { return new LibzipReader(); },
};
} // namespace

MIRVALE_IO_MODULE(kFactories)
