#include "platform/Heap.h"

// Any C library header tells which library it is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void Heap::trim() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
