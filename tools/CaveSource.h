// The cave source compiler: turns our readable cave sources (docs/caves.md) into the records
// of a format 2 ("B2") cave set file. Pure functions over text and bytes, no files but the
// directory reader at the end, so tests drive them directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cave/CaveSetFormat.h"

// One compiled cave: its letter, its name and the record bytes that go into the set file.
struct CompiledCave {
  int caveIndex = -1;           // 0 .. 19 for A .. T
  std::string name;             // the cave's name from its source (not stored in the record)
  std::string sourceFile;       // where it came from, for messages
  std::vector<uint8_t> record;  // 31 field bytes + the object stream, padded to 239 bytes
  int streamBytes = 0;          // bytes of drawing objects, without the end byte
};

// Compiles the text of one source file. On failure returns false and sets `error` to one
// line "FILE:LINE: message" (LINE is the line at fault, or the cave line for missing fields).
bool CompileCaveSource(const std::string& fileName, const std::string& text, CompiledCave& cave,
                       std::string& error);

// Puts twenty caves, one per letter A .. T in any order, into a "B2" cave set file.
bool AssembleCaveSet(const std::vector<CompiledCave>& caves, std::vector<uint8_t>& setFile,
                     std::string& error);

// Compiles every "*.cave" file of a directory (in name order) and assembles the set.
bool BuildCaveSetFromDirectory(const std::string& directory, std::vector<uint8_t>& setFile,
                               std::string& error);

// The cave-file code of an element name of the source format ("boulder", "firefly-up",
// "0x15"); -1 when the name is unknown.
int CaveCodeByName(const std::string& name);
