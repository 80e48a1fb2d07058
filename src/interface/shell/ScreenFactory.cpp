#include "interface/shell/ScreenFactory.h"

#include "interface/home/HomeScreen.h"
#include "interface/reading/ReadingScreen.h"
#include "interface/shell/ScreenKeys.h"
#include "platform/Log.h"
#include "services/Strings.h"

#include <functional>
#include <map>

namespace {
// Type name (the key with its first letter in upper case) to factory. Listed here rather than
// self-registered from the screens' files, which a static library link may drop.
const std::map<QString, std::function<Screen*(Services&)>>& registry() {
    static const std::map<QString, std::function<Screen*(Services&)>> types{
        {QStringLiteral("Hme"), [](Services& services) { return new Home::HomeScreen(services); }},
        {QStringLiteral("Shw"),
         [](Services& services) { return new Reading::ReadingScreen(services); }},
    };
    return types;
}
} // namespace

Screen* ScreenFactory::create(const QString& key, Services& services) {
    const auto it = registry().find(Strings::capitalized(key));
    if (it == registry().end()) {
        MLOG << "Error: no screen for key " << key;
        return nullptr;
    }
    Screen* screen = it->second(services);
    screen->setObjectName(key);
    return screen;
}
