#include "platform/IoModule.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {
struct Loaded {
    const IoModule::Factories* factories = nullptr;
    QString error;
};

Loaded load(IoModule::Part part) {
    static const char* const names[] = {"/libmirvale_net", "/libmirvale_media", "/libmirvale_zip"};
    Loaded loaded;
    // Never unloaded: engines and their Qt objects live until the end of the run.
    auto* library =
        new QLibrary(QCoreApplication::applicationDirPath() + QString::fromLatin1(names[part]));
    using Entry = const IoModule::Factories* (*)();
    const auto entry = reinterpret_cast<Entry>(library->resolve(MIRVALE_IO_ENTRY));
    if (entry)
        loaded.factories = entry();
    if (!loaded.factories) {
        loaded.error = library->errorString();
        MLOG << "Error: the I/O module cannot be loaded: " << loaded.error;
    }
    return loaded;
}

// Each module is loaded the first time its own part is asked for, never with another's.
const Loaded& loaded(IoModule::Part part) {
    switch (part) {
    case IoModule::Net: {
        static const Loaded net = load(IoModule::Net);
        return net;
    }
    case IoModule::Media: {
        static const Loaded media = load(IoModule::Media);
        return media;
    }
    case IoModule::Zip:
        break;
    }
    static const Loaded zip = load(IoModule::Zip);
    return zip;
}
} // namespace

const IoModule::Factories* IoModule::factories(Part part) {
    return loaded(part).factories;
}

QString IoModule::error(Part part) {
    return loaded(part).error;
}
