#pragma once

// Which player plays the recitation.
class PlayerChoice {
public:
    // The native player is supported (on Linux: a session bus answers).
    static bool nativeSupported();
};
