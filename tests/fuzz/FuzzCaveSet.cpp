// Fuzz target: the cave set decoder on arbitrary files, then a few ticks of the first cave that
// decodes, so the rules also meet whatever grid a damaged or hostile record draws.
#include <cstddef>
#include <cstdint>

#include "cave/Cave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Cave cave;
  cave.caveSetData.assign(data, data + size);
  // Every record is checked; the first sound one is decoded and played for a few ticks.
  int playable = -1;
  for (int index = 0; index < 20 && playable < 0; ++index) {
    if (cave.CheckCaveRecord(index) == CaveRecordStatus::Ok) playable = index;
  }
  if (playable < 0 || !cave.StartCave(playable, 0)) return 0;
  constexpr int kRequests[] = {kDirRight, kDirDown, kDirLeft | kSnapFlag, kDirUp, kNoRequest};
  for (int tick = 0; tick < 6; ++tick) {
    cave.UpdateRequest(kRequests[tick % 5]);
    cave.Advance(tick % 3 == 0 ? 0.5 : 1.0);
  }
  return 0;
}
