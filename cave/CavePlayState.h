// The play state of a cave as one value: everything a tick reads or writes and everything the
// frames between ticks move, with both random generators, so that a play can be saved, restored
// and compared; and the rule hash, a fingerprint of what the rules alone decide.
#pragma once

#include <cstdint>
#include <vector>

#include "cave/CaveCell.h"

struct CavePlayState {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<CaveCell> cells;  // with their motion, angles and ghosts
  double tickFraction = 0.0;
  double elapsedTicks = 0.0;
  double heroX = 0.0;
  double heroY = 0.0;
  int32_t input = 8;
  int32_t queuedInput = 8;
  int32_t performedMove = 8;
  int32_t lastDirection = 8;
  uint8_t cornerAssist = 0;
  int32_t ticksPlayed = 0;
  int32_t jewelsCollected = 0;
  int32_t score = 0;
  int32_t amoebaLimit = 0;
  int32_t amoebaCount = 0;
  uint8_t amoebaEnclosed = 0;
  uint32_t slimeMask = 0;
  int32_t timeLeft = 0;
  int32_t caveTime = 0;
  bool arcade = false;
  int32_t jewelsNeeded = 0;
  int32_t magicWallTime = 0;
  int32_t jewelValue = 0;
  int32_t extraJewelValue = 0;
  int32_t caveIndex = 0;
  int32_t level = 0;
  uint8_t exitReached = 0;
  uint16_t randomState = 0;  // the cave generator
  uint32_t gameRandom = 0;   // GameRandom's state

  bool operator==(const CavePlayState&) const = default;
};
