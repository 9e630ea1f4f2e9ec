// Fuzz target: the cave set reader on arbitrary files, every cave decoded at every level, then
// 200 ticks of play from the game's first cave with the keys of each frame taken from the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cave/Cave.h"
#include "cave/CaveOrder.h"
#include "platform/core/GameRandom.h"
#include "tests/fuzz/FuzzPlay.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameRandom::Seed(1);  // boulder angles and the rules' chances: the same run for one input
  const char* path = WriteInputFile("fuzz_cave_set", "cav", data, size);
  if (path == nullptr) return 0;
  Cave cave;
  cave.LoadCaveSet(path);
  std::remove(path);
  // Start-up starts cave A at level 1 and goes on whatever the result.
  const bool firstStarted = cave.StartCave(0, 0);
  for (int caveIndex = 0; caveIndex < kCaveCount; ++caveIndex) {
    for (int level = 0; level < kLevelCount; ++level) {
      if (cave.StartCave(caveIndex, level)) cave.DumpString();
    }
  }
  // Play the first cave of the order that decodes; with none, play on what start-up left.
  if (firstStarted) {
    cave.StartCave(0, 0);
  } else {
    for (int position = 0; position < kCaveCount; ++position) {
      if (cave.StartCave(kCaveOrder[position], 0)) break;
    }
  }
  PlayFromInput(cave, data, size, 200);
  return 0;
}
