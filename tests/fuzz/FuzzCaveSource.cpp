// Fuzz target: the cave source compiler on arbitrary text. Whatever it accepts must also make
// a cave set that the cave engine decodes and plays: the source is put into all twenty places
// of a set, and each level of one cave is started and played for a few ticks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "cave/CaveSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<CompiledCave> caves(1);
  std::string error;
  if (!CompileCaveSource("fuzz.cave", text, caves[0], error)) {
    // A refusal names the file and a line.
    if (error.rfind("fuzz.cave:", 0) != 0) __builtin_trap();
    return 0;
  }
  const int index = caves[0].caveIndex;
  caves.resize(20, caves[0]);
  for (int i = 0; i < 20; ++i) caves[i].caveIndex = i;
  std::vector<uint8_t> set;
  if (!AssembleCaveSet(caves, set, error)) __builtin_trap();

  static Cave cave;
  cave.caveSetData = set;
  for (int level = 0; level < 5; ++level) {
    if (cave.CheckCaveRecord(index) != CaveRecordStatus::Ok) __builtin_trap();
    if (!cave.StartCave(index, level)) __builtin_trap();
    for (int tick = 0; tick < 3; ++tick) {
      cave.UpdateRequest(tick == 1 ? kDirRight : kNoRequest);
      cave.Advance(1.0);
    }
  }
  return 0;
}
