/*
 * Finds, checks and loads the I/O modules at run time and hands out their factory tables. A
 * request for a part goes through loaded(), whose function-local statics run load() once per part
 * and keep its result, good or bad, for the rest of the run. factories() and error() read the two
 * sides of that same result, so either of them can be the call that triggers the load. The folder
 * override is read only while a load runs, so it has to be set before a part is first asked for.
 */
#include "platform/IoModule.h"

#include "platform/Layout.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {
// The outcome of one load: either the factories are set and the error is empty, or the factories
// are null and the error says why.
struct Loaded {
    const IoModule::Factories* factories = nullptr;
    QString error;
    QLibrary* library = nullptr; // held to the end of the run, never unloaded
};

// A static inside a function is built on first use, so the override does not depend on the order
// in which globals are initialised.
QString& folderOverride() {
    static QString folder;
    return folder;
}

Loaded load(IoModule::Part part) {
    static const char* const names[] = {"libmirvale_net.so", "libmirvale_media.so",
                                        "libmirvale_zip.so"};
    const QString name = QString::fromLatin1(names[part]);
    const QString path = IoModule::folder() + QLatin1Char('/') + name;
    Loaded loaded;
    // Never unloaded: engines and their Qt objects live until the end of the run.
    auto* library = new QLibrary(path);
    loaded.library = library;
    using Build = const char* (*)();
    using Entry = const IoModule::Factories* (*)();
    // The order matters: a missing file gets a plainer message than the loader's, and the stamp is
    // compared before the factories entry is even looked up.
    if (!QFileInfo::exists(path)) {
        loaded.error = name + QStringLiteral(" is missing");
    } else if (!library->load()) {
        loaded.error = name + QStringLiteral(" cannot be loaded: ") + library->errorString();
    } else if (const auto build = reinterpret_cast<Build>(library->resolve(MIRVALE_IO_BUILD_ENTRY));
               !build || qstrcmp(build(), MIRVALE_IO_BUILD) != 0) {
        // Nothing else of it is called: its factories may not be what this build expects.
        loaded.error = name + QStringLiteral(" is refused: it is of another build (") +
                       (build ? QString::fromUtf8(build()) : QStringLiteral("no stamp")) +
                       QStringLiteral("; this app is ") + QStringLiteral(MIRVALE_IO_BUILD) +
                       QStringLiteral(")");
    } else if (const auto entry = reinterpret_cast<Entry>(library->resolve(MIRVALE_IO_ENTRY))) {
        loaded.factories = entry();
    }
    if (!loaded.factories) {
        // Empty here means that the stamp matched but the factories entry was not found or
        // returned null.
        if (loaded.error.isEmpty())
            loaded.error = name + QStringLiteral(" has no factories: ") + library->errorString();
        MLOG << "Error: the I/O module " << loaded.error << " [" << path << "]";
    }
    return loaded;
}

// Each module is loaded the first time its own part is asked for, never with another's.
const Loaded& loaded(IoModule::Part part) {
    switch (part) {
    case IoModule::Net: {
        // Initialised once, even when several threads ask together. A failure is kept too: putting
        // the file in place later has no effect until the app restarts.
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

QString IoModule::folder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    // cleanPath folds any ".." in the relative part, so messages show a plain path.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" MIRVALE_MODULE_DIR_FROM_BIN));
}

void IoModule::setFolderOverride(const QString& folder) {
    folderOverride() = folder;
}
