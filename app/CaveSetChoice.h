// Which cave set the game plays: the one named with --caves when it is sound, else the one
// gx.cfg names when it is sound, else the game's own set. A set is sound when it can be read,
// is B1 or B2 and the decoder's walk accepts all twenty records; one that is not is reported in
// one line and never played, so a bad name never opens an empty black cave without a word.
#pragma once

#include <string>
#include <vector>

#include "cave/Cave.h"

// Why the bytes cannot be played as a cave set, or empty when they can.
std::string CaveSetDamage(const std::vector<uint8_t>& data);

struct CaveSetChoice {
  std::string path;                   // the set loaded into the cave
  std::vector<std::string> warnings;  // one line for each set refused, in the order tried
  std::string notice;                 // the same for the HUD, short; empty when none was refused
};

// What gx.cfg says about the set: its name as kept, whether the name was cut to fit, and the
// game's own set to play when that one cannot be.
struct ConfiguredCaveSet {
  std::string name;
  bool nameCut = false;
  std::string gamesOwn;
};

// Loads `requested` (empty: none) or, failing that, the configured set or, failing that too,
// the game's own set into `cave.caveSetData`. Every read goes through the
// reader of outside files. When even the game's own set cannot be played, `path` names it and
// the cave holds nothing.
CaveSetChoice LoadCaveSetFor(Cave& cave, const std::string& requested,
                             const ConfiguredCaveSet& configured);
