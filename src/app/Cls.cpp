#include "app/Cls.h"

#include "app/hme/Hme.h"
#include "app/Pge.h"
#include "app/shw/Shw.h"
#include "ast/Str.h"
#include "platform/Log.h"

#include <functional>
#include <map>

namespace {
// Type name (the key with its first letter in upper case) to factory. Listed here rather than
// self-registered from the screens' files, which a static library link may drop.
const std::map<QString, std::function<Screen*(Services&)>>& registry() {
    static const std::map<QString, std::function<Screen*(Services&)>> types{
        {QStringLiteral("Hme"), [](Services& services) { return new hme::Hme(services); }},
        {QStringLiteral("Shw"), [](Services& services) { return new shw::Shw(services); }},
    };
    return types;
}
} // namespace

Screen* Cls::getPge(const QString& key, Services& services) {
    const auto it = registry().find(Str::uprCseFst(key));
    if (it == registry().end()) {
        MLOG << "Error: no screen for key " << key;
        return nullptr;
    }
    Screen* screen = it->second(services);
    screen->setObjectName(key);
    return screen;
}
