// The house rules of a playable cave, checked on the grid it decodes to rather than on how it
// was written: exactly one entrance, at least one exit, and the steel border all round.
#pragma once

#include <string>

class Cave;

// What the decoded rawGrid of `cave` breaks, as a short text ("there is no exit"); empty when
// it keeps every rule.
std::string HouseRuleFault(const Cave& cave);

// Decodes cave `caveIndex` of cave.caveSetData at each of the five levels and checks it: empty,
// or the first fault found with its level ("level 3: there is no exit"). Leaves rawGrid and the
// record's parameters of the last level decoded; never touches the cells or GameRandom.
std::string HouseRuleFaultAtAnyLevel(Cave& cave, int caveIndex);

// Not a house rule but a warning: the jewels the decoded rawGrid of `cave` holds at `level`
// against the jewels the level needs, and whether anything in it can make more (a butterfly,
// amoeba or magic wall). Short and unable to make more: the exit can never open.
struct JewelCount {
  int needed = 0;
  int held = 0;
  bool canMakeMore = false;
  bool Short() const { return held < needed; }
  bool NeverEnough() const { return Short() && !canMakeMore; }
};
JewelCount CountJewels(const Cave& cave, int level);
