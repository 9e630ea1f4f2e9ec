// The heap's free pages handed back on Windows: the C runtime's heap is compacted, which
// decommits its free pages.
#include <malloc.h>

#include "platform/core/HeapRelease.h"

void HeapRelease::ReleaseNow() {
  _heapmin();
}
