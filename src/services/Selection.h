#pragma once

#include <cstdint>

// The selected chapter and chapter page; 0 means nothing chosen yet and is shown as 1.
class Selection {
public:
    uint32_t chapter = 0;
    uint32_t page = 0;
};
