#pragma once

#include <QByteArray>
#include <QString>

class HttpEngine;
class PcmDecoder;
class PcmSink;
class ZipReader;

// Qt Network, Qt Multimedia and libzip, with everything they pull in, took a third of the time
// from start to the first frame just to be loaded and linked, and their pages stay resident once
// touched. The code that needs them lives in three modules next to the executable (network,
// audio, archives: libmirvale_net.so, libmirvale_media.so, libmirvale_zip.so), each loaded the
// first time a download, a recording or an archive needs it. The modules see these interfaces
// only, never the app.
class IoModule {
public:
    enum Part { Net, Media, Zip };

    // What a module hands out; each fills in the factories of its own part only.
    struct Factories {
        HttpEngine* (*http)();
        PcmDecoder* (*decoder)();
        // An empty device id: the system's default output.
        PcmSink* (*sink)(const QByteArray& deviceId);
        ZipReader* (*zip)();
    };

    // The factories of a part's module, loaded on first use; nullptr when it cannot be loaded.
    static const Factories* factories(Part part);
    // Why a part's module could not be loaded.
    static QString error(Part part);
};

// The one symbol every module exports.
#define MIRVALE_IO_ENTRY "mirvaleIoFactories"
