// From a cave set back to a source: one record of a B1 or B2 set written as the statements of
// docs/caves.md, from which cave-build reproduces every byte the decoder reads. Where no
// readable statement gives the same bytes, the source carries them as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cave/CaveSetFormat.h"

struct WrittenCaveSource {
  std::string text;     // the source
  bool hasRaw = false;  // some objects are carried as raw bytes
  std::string fault;    // the house rule the decoded cave breaks ("level 1: ..."), or empty;
                        // the source then says so, and cave-build builds it with a warning
};

// Writes cave `caveIndex` (0 .. 19) of `setFile` under `name`. False, with `error`, when the
// set is not a cave set or the record cannot be decoded.
bool WriteCaveSource(const std::vector<uint8_t>& setFile, int caveIndex, const std::string& name,
                     WrittenCaveSource& source, std::string& error);

// The names that the "*.cave" sources in `folder` give caves A .. T (the first source in name
// order for each letter); empty for a letter without one.
std::array<std::string, kCaveSetRecords> CaveNamesInFolder(const std::string& folder);
