#pragma once

// The native audio player probe.
class Snd {
public:
    static void init();
};
