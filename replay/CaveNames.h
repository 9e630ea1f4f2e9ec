// cave-names.txt: the caves' names, which a cave set's records do not hold, by the SHA-256 of each
// record's bytes, so that a name follows its cave into any set that holds it unchanged.
// cave-build writes it beside the set it compiles.
//
//   gravlox-cave-names 1
//   name <record SHA-256> First Dig        (the name runs to the end of the line)
//   end
#pragma once

#include <map>
#include <string>

constexpr const char* kCaveNamesVersionLine = "gravlox-cave-names 1";
constexpr const char* kCaveNamesFileName = "cave-names.txt";
constexpr size_t kCaveNameLongest = 64;  // characters; a longer name is damage

using CaveNames = std::map<std::string, std::string>;  // record SHA-256 -> name

std::string FormatCaveNames(const CaveNames& names);
// False for a damaged text, with `error` naming the line at fault.
bool ParseCaveNames(const std::string& text, CaveNames* names, std::string* error);
// The names of `path`; none (and a line in the log) when it does not read. A missing file is
// no fault: a set of the player's own may come without names.
CaveNames LoadCaveNames(const std::string& path);
