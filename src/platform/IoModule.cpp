#include "platform/IoModule.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {
struct Loaded {
    const IoModule::Factories* factories = nullptr;
    QString error;
};

Loaded load() {
    Loaded loaded;
    // Never unloaded: engines and their Qt objects live until the end of the run.
    auto* library =
        new QLibrary(QCoreApplication::applicationDirPath() + QStringLiteral("/libmirvale_io"));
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

const Loaded& loaded() {
    static const Loaded module = load();
    return module;
}
} // namespace

const IoModule::Factories* IoModule::factories() {
    return loaded().factories;
}

QString IoModule::error() {
    return loaded().error;
}
