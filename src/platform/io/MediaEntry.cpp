// The audio module's entry: mp3 decoding and sound output over Qt Multimedia.
#include "platform/io/QtPcmDecoder.h"
#include "platform/io/QtPcmSink.h"
#include "platform/IoModule.h"

namespace {
const IoModule::Factories kFactories = {
    nullptr,
    []() -> PcmDecoder* { return new QtPcmDecoder(); },
    [](const QByteArray& deviceId) -> PcmSink* { return new QtPcmSink(deviceId); },
    nullptr,
};
} // namespace

extern "C" Q_DECL_EXPORT const IoModule::Factories* mirvaleIoFactories() {
    return &kFactories;
}
