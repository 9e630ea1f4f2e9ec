// The cave source compiler: turns our readable cave sources (docs/caves.md) into the records
// of a cave set file, format 2 ("B2") or, for sources that say "format 1", format 1 ("B1").
// Pure functions over text and bytes, no files but the directory reader at the end, so tests
// drive them directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cave/CaveSetFormat.h"

// One compiled cave: its letter, its name and the record bytes that go into the set file.
struct CompiledCave {
  int caveIndex = -1;             // 0 .. 19 for A .. T
  std::string name;               // the cave's name from its source (not stored in the record)
  std::string sourceFile;         // where it came from, for messages
  int caveLine = 0;               // the line of its "cave" statement
  uint8_t format = kCaveFormat2;  // the record format, kCaveFormat1 or kCaveFormat2
  // The field bytes and the object stream, padded with end bytes to the record size of the
  // format; longer when a raw object starts before byte 208 of the stream and runs past it.
  std::vector<uint8_t> record;
  int streamBytes = 0;                // bytes of drawing objects, without the end byte
  bool hasRaw = false;                // the source carries bytes as they are ("raw")
  bool breaksHouseRules = false;      // the source says it does (a set made by other tools)
  std::vector<std::string> warnings;  // "FILE:LINE: warning: ..." lines
};

// Compiles the text of one source file into `cave`, statements only. On failure returns false
// and sets `error` to one line "FILE:LINE: message" (LINE is the line at fault, or the cave
// line for missing fields).
bool CompileCaveStatements(const std::string& fileName, const std::string& text, CompiledCave& cave,
                           std::string& error);
// The statement by which a source says that its cave breaks a house rule, as caves of sets
// made by other tools may: cave-build then builds it with a warning, so that such a set comes
// back from its sources unchanged.
constexpr const char* kBreaksHouseRules = "breaks-house-rules";

// Checks the house rules on the compiled cave's decoded grid at every level. A broken rule is
// an error, or a warning added to `cave.warnings` when the source has raw bytes or says that
// it breaks them.
bool CheckCompiledCave(CompiledCave& cave, std::string& error);
// Both of the above: what cave-build does with each source.
bool CompileCaveSource(const std::string& fileName, const std::string& text, CompiledCave& cave,
                       std::string& error);
// One drawing statement ("point jewel at 3,4", "raw 05") alone, as the bytes it adds to a
// stream of `format`. False, with the message, when it does not compile.
bool CompileCaveObjectStatement(uint8_t format, const std::string& statement,
                                std::vector<uint8_t>& bytes, std::string& error);
// The letter and name of a source's first statement, "cave LETTER "NAME""; false without one.
bool ReadCaveTitle(const std::string& text, int& caveIndex, std::string& name);

// Puts twenty caves, one per letter A .. T in any order, into a cave set file of their format
// (all of them the same).
bool AssembleCaveSet(const std::vector<CompiledCave>& caves, std::vector<uint8_t>& setFile,
                     std::string& error);

// Compiles every "*.cave" file of a directory (in name order) and assembles the set; the
// sources' warnings go to `warnings` when given, and the caves' names, by cave index, to
// `names` (twenty entries).
bool BuildCaveSetFromDirectory(const std::string& directory, std::vector<uint8_t>& setFile,
                               std::string& error, std::vector<std::string>* warnings = nullptr,
                               std::vector<std::string>* names = nullptr);

// The cave-file code of an element name of the source format ("boulder", "firefly-up",
// "0x15"); -1 when the name is unknown.
int CaveCodeByName(const std::string& name);
// The source's name of a code: its element name, or "0x.." for codes without one.
std::string CaveCodeName(int code);
// "up" .. "up-left" for line directions 0 .. 7; nullptr for any other.
const char* CaveDirectionName(int direction);
// A beside object's offset as a source writes it: "down", or the number.
std::string CaveOffsetName(int offset);
