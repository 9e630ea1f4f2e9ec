// Saving, restoring and hashing the play state of the cave.
#include "cave/Cave.h"
#include "platform/core/GameRandom.h"

// Copies the members that make up a running play out of a Cave into a CavePlayState, puts them
// back, and folds some of them into a 64-bit hash. SavePlay and RestorePlay name the same members
// in the same order, so a member added to the play must go into both. GameRandom keeps its state
// outside the Cave; it is fetched with the save and seeded again on restore, so restoring one cave
// also sets the draws of whatever else uses that generator. RuleHash reads the live members
// directly and needs no save first.
CavePlayState Cave::SavePlay() const {
  CavePlayState state;
  state.width = width;
  state.height = height;
  state.cells = cells;
  state.tickFraction = tickFraction;
  state.elapsedTicks = elapsedTicks;
  state.heroX = heroX;
  state.heroY = heroY;
  state.input = input;
  state.queuedInput = queuedInput;
  state.performedMove = performedMove;
  state.lastDirection = lastDirection;
  state.cornerAssist = cornerAssist;
  state.ticksPlayed = ticksPlayed;
  state.jewelsCollected = jewelsCollected;
  state.score = score;
  state.amoebaLimit = amoebaLimit;
  state.amoebaCount = amoebaCount;
  state.amoebaEnclosed = amoebaEnclosed;
  state.slimeMask = slimeMask;
  state.timeLeft = timeLeft;
  state.caveTime = caveTime;
  state.arcade = arcade;
  state.jewelsNeeded = jewelsNeeded;
  state.magicWallTime = magicWallTime;
  state.jewelValue = jewelValue;
  state.extraJewelValue = extraJewelValue;
  state.caveIndex = caveIndex;
  state.level = level;
  state.exitReached = exitReached;
  state.randomState = randomState;
  state.gameRandom = GameRandom::State();
  return state;
}

void Cave::RestorePlay(const CavePlayState& state) {
  // A save of another grid size resizes this cave first, so that width, height and whatever else
  // SetSize prepares agree with the cell vector assigned next.
  if (state.width != width || state.height != height) SetSize(state.width, state.height);
  cells = state.cells;
  events.Clear();  // what happened belongs to the play that was left
  tickFraction = state.tickFraction;
  elapsedTicks = state.elapsedTicks;
  heroX = state.heroX;
  heroY = state.heroY;
  input = state.input;
  queuedInput = state.queuedInput;
  performedMove = state.performedMove;
  lastDirection = state.lastDirection;
  cornerAssist = state.cornerAssist;
  ticksPlayed = state.ticksPlayed;
  jewelsCollected = state.jewelsCollected;
  score = state.score;
  amoebaLimit = state.amoebaLimit;
  amoebaCount = state.amoebaCount;
  amoebaEnclosed = state.amoebaEnclosed;
  slimeMask = state.slimeMask;
  timeLeft = state.timeLeft;
  caveTime = state.caveTime;
  arcade = state.arcade;
  jewelsNeeded = state.jewelsNeeded;
  magicWallTime = state.magicWallTime;
  jewelValue = state.jewelValue;
  extraJewelValue = state.extraJewelValue;
  caveIndex = state.caveIndex;
  level = state.level;
  exitReached = state.exitReached;
  randomState = state.randomState;
  GameRandom::Seed(state.gameRandom);
}

uint64_t Cave::RuleHash() const {
  // FNV-1a over 64-bit words: each step is a bijection of the word mixed in, so a change to
  // any one field always changes the hash.
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  // Both sizes share one word, width in the low half and height in the high half: 40 x 22 gives 40
  // + 22 * 2^32. The casts to uint32_t stop a sign from spreading into the other half.
  mix(static_cast<uint32_t>(width) | static_cast<uint64_t>(static_cast<uint32_t>(height)) << 32);
  for (const CaveCell& cell : cells) {
    // Each flag gets its own byte of the word, so two cells that differ in one of them give
    // different words. Angles, ghosts and the growing and clipped marks stay out of the hash.
    mix(uint64_t{cell.tile} | uint64_t{cell.dir} << 8 | uint64_t{cell.born} << 16 |
        uint64_t{cell.falling} << 24 | uint64_t{cell.landed} << 32);
  }
  // The order of this list is part of the hash: swapping two unequal counters changes the result
  // for the same play. Hero position, tick fraction and inputs are left out.
  for (int32_t counter :
       {performedMove, lastDirection, int32_t{cornerAssist}, ticksPlayed, jewelsCollected, score,
        amoebaLimit, amoebaCount, int32_t{amoebaEnclosed}, static_cast<int32_t>(slimeMask),
        timeLeft, jewelsNeeded, magicWallTime, jewelValue, extraJewelValue, caveIndex, level,
        int32_t{exitReached}, int32_t{randomState}}) {
    mix(static_cast<uint32_t>(counter));
  }
  mix(GameRandom::State());
  // Only an arcade play mixes in its mode: the hashes of every other play stay as they were.
  if (arcade) mix(0xA4CADEull << 32 | static_cast<uint32_t>(caveTime));
  return hash;
}
