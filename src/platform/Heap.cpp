#include "platform/Heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void Heap::trim() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
