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
// only, never the app. They lie in the modules' folder of the executable's own prefix
// (<prefix>/lib/mirvale, the same in the build tree), and each carries the stamp of the build
// that made it: a module of another build is refused, since its idea of these interfaces may
// differ. A module that is missing or refused is logged once, naming it, and its part then
// fails as a network, audio or archive failure does; the rest of the app goes on.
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
    // The folder the modules are loaded from.
    static QString folder();
    // Tests load the modules from another folder; to be set before the first module loads.
    static void setFolderOverride(const QString& folder);
};

// The two symbols every module exports: its build stamp, then its factories.
#define MIRVALE_IO_BUILD_ENTRY "mirvaleIoBuild"
#define MIRVALE_IO_ENTRY "mirvaleIoFactories"

// A module's exports, in its entry file: MIRVALE_IO_MODULE(factories).
#define MIRVALE_IO_MODULE(factories)                                                               \
    extern "C" Q_DECL_EXPORT const char* mirvaleIoBuild() {                                        \
        return MIRVALE_IO_BUILD;                                                                   \
    }                                                                                              \
    extern "C" Q_DECL_EXPORT const IoModule::Factories* mirvaleIoFactories() {                     \
        return &factories;                                                                         \
    }
