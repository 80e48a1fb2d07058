#pragma once

#include <QString>

class App;
class Screen;

// The updated data folder, and the shell and current screen for the services that still look
// the current screen up (news check, player); the interface hands these around instead.
class Pth {
public:
    static App* app;
    static inline const QString dta = QStringLiteral("MV4_0/dta/");

    // The current screen: the shell's child at position 2, or null between screens.
    static Screen* thsPge();
};
