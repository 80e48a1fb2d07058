#pragma once

#include <QString>

class Screen;
class Services;

// Creates screens by key.
class ScreenFactory {
public:
    // A new screen of the type registered for the key ("hme" HomeScreen, "shw" ReadingScreen),
    // named after it.
    static Screen* create(const QString& key, Services& services);
};
