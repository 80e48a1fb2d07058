#pragma once

// Which player the playback facade uses.
class Snd {
public:
    // The native player is used; cleared for the rest of the run when it fails.
    static bool ntvPly;

    // Sets ntvPly when the native player is supported (on Linux: a session bus answers).
    static void init();
};
