// Which cave set the game plays: the one named with --caves when it is sound, else the one
// gx.cfg names. A set is sound when it is B1 or B2 and the decoder's walk accepts all twenty
// records; anything else is reported in one line and never played.
#pragma once

#include <string>
#include <vector>

#include "cave/Cave.h"

// Why the bytes cannot be played as a cave set, or empty when they can.
std::string CaveSetDamage(const std::vector<uint8_t>& data);

struct CaveSetChoice {
  std::string path;     // the set loaded into the cave (it may still be missing: gx.cfg's)
  std::string warning;  // one line when the requested set was refused, else empty
};

// Loads `requested` (empty: none) or, failing that, `configured` into `cave.caveSetData`.
CaveSetChoice LoadCaveSetFor(Cave& cave, const std::string& requested, const char* configured);
