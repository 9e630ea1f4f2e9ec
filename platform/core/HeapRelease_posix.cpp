// The heap's free pages handed back on Linux: glibc's malloc_trim releases every whole free
// page, not only the top of the heap.
#include <malloc.h>

#include "platform/core/HeapRelease.h"

void HeapRelease::ReleaseNow() {
  malloc_trim(0);
}
