#pragma once

#include <cstdint>

// The selected chapter and chapter page; 0 means nothing chosen yet and is shown as 1.
class Sel {
public:
    static uint32_t chpNum;
    static uint32_t pgeNum;
};
