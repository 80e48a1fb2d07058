#pragma once

// The share service.
class Shr {
public:
    static void init();
};
