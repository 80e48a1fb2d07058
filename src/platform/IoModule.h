#pragma once

#include <QByteArray>
#include <QString>

class HttpEngine;
class PcmDecoder;
class PcmSink;
class ZipReader;

// Qt Network, Qt Multimedia and libzip, with everything they pull in, took a third of the time
// from start to the first frame just to be loaded and linked. The code that needs them lives in a
// module of its own, libmirvale_io.so next to the executable, loaded the first time a download,
// a recording or an archive needs it. The module sees these interfaces only, never the app.
class IoModule {
public:
    struct Factories {
        HttpEngine* (*http)();
        PcmDecoder* (*decoder)();
        // An empty device id: the system's default output.
        PcmSink* (*sink)(const QByteArray& deviceId);
        ZipReader* (*zip)();
    };

    // The module's factories, loaded on first use; nullptr when the module cannot be loaded.
    static const Factories* factories();
    // Why the module could not be loaded.
    static QString error();
};

// The one symbol the module exports.
#define MIRVALE_IO_ENTRY "mirvaleIoFactories"
