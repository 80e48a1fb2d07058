#pragma once

#include <QString>

class Screen;
class Services;

// Creates screens by key.
class Cls {
public:
    // A new screen of the type registered for the key ("hme" Hme, "shw" Shw), named after it.
    static Screen* getPge(const QString& key, Services& services);
};
