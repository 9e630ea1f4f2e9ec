// Fuzz target: a raw grid snapshot of any length read into a 40 x 22 cave, turned into cells
// at every level, then 200 ticks of play with the keys of each frame taken from the input
// (the bytes past the grid, when there are any).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"
#include "tests/fuzz/FuzzPlay.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameRandom::Seed(1);
  const char* path = WriteInputFile("fuzz_raw_grid", "raw", data, size);
  if (path == nullptr) return 0;
  Cave cave;
  cave.SetSize(Cave::kPlayWidth, Cave::kPlayHeight);
  const int error = cave.LoadRawGrid(path);
  std::remove(path);
  if (error != 0) return 0;
  // The snapshot holds no cave record: the level only picks the (zero) time and jewel counts.
  for (int level = 0; level < 5; ++level) cave.BuildCells(0, level);
  cave.DumpString();
  // The keys come from the bytes past the grid when the input has any, else from the grid.
  const size_t gridSize = static_cast<size_t>(cave.width) * cave.height;
  if (size > gridSize) {
    PlayFromInput(cave, data + gridSize, size - gridSize, 200);
  } else {
    PlayFromInput(cave, data, size, 200);
  }
  return 0;
}
