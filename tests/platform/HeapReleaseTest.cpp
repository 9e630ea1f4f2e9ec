// Handing freed heap pages back to the system: when a release is due, and that one really
// returns freed blocks the allocator had kept inside the heap.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/HeapRelease.h"

namespace {

long ResidentKb() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return -1;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
  std::fclose(statm);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

TEST(HeapRelease, ReleasesOncePerIntervalOfTheClock) {
  struct Case {
    double nowMs;
    bool released;
  };
  const Case cases[] = {{0.0, false},    {999.9, false}, {1000.0, true}, {1500.0, false},
                        {1999.0, false}, {2000.0, true}, {9000.0, true}, {9000.5, false}};
  HeapRelease release(1000.0);
  for (const Case& c : cases) EXPECT_EQ(release.Tick(c.nowMs), c.released) << c.nowMs;
}

// Blocks of the renderer's size sit in the middle of the heap, pinned by a later block, so the
// allocator cannot hand them back by shrinking the heap: only the release returns them.
TEST(HeapRelease, ReturnsFreedBlocksInsideTheHeapToTheSystem) {
  constexpr size_t kBlock = 64 * 1024;
  constexpr int kBlocks = 1024;  // 64 MB
  std::vector<void*> blocks;
  for (int i = 0; i < kBlocks; ++i) {
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5a, kBlock);
    blocks.push_back(block);
  }
  void* pin = std::malloc(kBlock);  // no free chunk fits it yet: it comes from the heap's top
  ASSERT_NE(pin, nullptr);
  for (void* block : blocks) std::free(block);
  if (mallinfo2().fordblks < 48u * 1024 * 1024) {
    std::free(pin);  // a sanitizer's or valgrind's allocator: it keeps no such free chunks
    GTEST_SKIP() << "the process does not allocate through the system's heap";
  }
  const long before = ResidentKb();
  HeapRelease::ReleaseNow();
  const long after = ResidentKb();
  std::free(pin);
  ASSERT_GT(before, 48 * 1024) << "the freed blocks were already given back";
  EXPECT_LT(after, before - 32 * 1024) << "resident " << before << " kB, then " << after << " kB";
}
