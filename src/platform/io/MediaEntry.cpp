// The audio module's entry: mp3 decoding over libmpg123 and sound output over Qt Multimedia.
#include "platform/io/Mpg123Decoder.h"
#include "platform/io/QtPcmSink.h"
#include "platform/IoModule.h"
#include "platform/Layout.h"

namespace {
const IoModule::Factories kFactories = {
    nullptr,
    []() -> PcmDecoder* { return new Mpg123Decoder(); },
    [](const QByteArray& deviceId) -> PcmSink* { return new QtPcmSink(deviceId); },
    nullptr,
};
} // namespace

MIRVALE_IO_MODULE(kFactories)
