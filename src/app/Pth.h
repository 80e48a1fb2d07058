#pragma once

#include <QString>

class App;
class Screen;

// Global access points: the shell, the updated data folder and the current screen.
class Pth {
public:
    static App* app;
    static inline const QString dta = QStringLiteral("MV4_0/dta/");

    // The current screen: the shell's child at position 2, or null between screens.
    static Screen* thsPge();
};
