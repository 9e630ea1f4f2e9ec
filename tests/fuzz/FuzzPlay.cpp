// Game-like play of a cave from fuzz input bytes: the keys of one frame from two bytes.
#include "tests/fuzz/FuzzPlay.h"

#include "cave/CaveOrder.h"

namespace {

constexpr int kDirectionCodes[5] = {kDirUp, kDirRight, kDirDown, kDirLeft, kDirNone};
constexpr double kFrameTicks[4] = {1.0, 0.5, 0.25, 1.0};  // cave time one frame advances

// One frame's keys, acted on in the order the game frame handles them; true when a tick ran.
bool PlayFrame(Cave& cave, uint8_t key, uint8_t argument) {
  const int choice = key & 7;
  const int snap = key & kSnapFlag;
  if (choice < 5) {
    cave.UpdateRequest(kDirectionCodes[choice] | snap);
  } else {
    cave.UpdateRequest(snap != 0 ? kDirNone | kSnapFlag : kNoRequest);
  }
  if (choice == 5) cave.FillWithJewels();
  const bool ticked = cave.Advance(kFrameTicks[(key >> 5) & 3]);
  if (choice == 6) {
    // The game drops the hero only on a cell of the grid under the pointer.
    const int cell = argument | ((key & 0x18) << 5);
    if (cell < cave.width * cave.height && cell < static_cast<int>(cave.cells.size())) {
      cave.cells[cell].tile = Tunko;
    }
  }
  if (choice == 7) {
    switch ((key >> 3) & 3) {
      case 0: {
        const CaveChoice next = NextCaveSameLevel(cave.caveIndex, cave.level);
        cave.StartCave(next.caveIndex, next.level);
        break;
      }
      case 1: cave.StartCave(cave.caveIndex, cave.level); break;
      case 2: {
        const CaveChoice next = SameCaveNextLevel(cave.caveIndex, cave.level);
        cave.StartCave(next.caveIndex, next.level);
        break;
      }
      default: cave.exitReached = 1; break;
    }
  }
  if (cave.exitReached) {
    const CaveChoice next = CaveAfterExit(cave.caveIndex, cave.level);
    cave.StartCave(next.caveIndex, next.level);
  }
  return ticked;
}

}  // namespace

void PlayFromInput(Cave& cave, const uint8_t* data, size_t size, int ticks) {
  size_t position = 0;
  auto nextByte = [&]() -> uint8_t {
    if (size == 0) return 4;  // no key
    const uint8_t byte = data[position];
    position = (position + 1) % size;
    return byte;
  };
  int ticksRun = 0;
  for (int frame = 0; frame < 4 * ticks && ticksRun < ticks; ++frame) {
    const uint8_t key = nextByte();
    if (PlayFrame(cave, key, nextByte())) ++ticksRun;
  }
}
