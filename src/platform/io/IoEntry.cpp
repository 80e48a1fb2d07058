// The module's entry: the factories that IoModule hands out.
#include "platform/io/LibzipReader.h"
#include "platform/io/QtHttpEngine.h"
#include "platform/io/QtPcmDecoder.h"
#include "platform/io/QtPcmSink.h"
#include "platform/IoModule.h"

namespace {
// Filled by position: the factories must stay in the member order of IoModule::Factories.
const IoModule::Factories kFactories = {
    []() -> HttpEngine* { return new QtHttpEngine(); },
    []() -> PcmDecoder* { return new QtPcmDecoder(); },
    [](const QByteArray& deviceId) -> PcmSink* { return new QtPcmSink(deviceId); },
    []() -> ZipReader* { return new LibzipReader(); },
};
} // namespace

// C linkage keeps the exported name unmangled for lookup by name; the table lives as long as the
// module is loaded.
extern "C" Q_DECL_EXPORT const IoModule::Factories* mirvaleIoFactories() {
    return &kFactories;
}
