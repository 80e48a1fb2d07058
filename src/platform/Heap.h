#pragma once

// The C library's heap of the process.
class Heap {
public:
    // Hands the wholly free pages of the heap back to the system. Freed memory otherwise stays
    // resident, held for later allocations, e.g. all that a screen held once it is deleted.
    static void trim();
};
