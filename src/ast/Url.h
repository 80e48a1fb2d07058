#pragma once

// Server addresses taken from the data set.
class Url {
public:
    static void init();
};
