// Argument reading, move characters and cave start-up shared by the cave subcommands.
#include "tools/CaveToolSupport.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "cave/CaveOrder.h"

namespace {

// A decimal number without sign or blanks, at most `limit`.
bool ParseSmallNumber(const char* text, int limit, int* value) {
  const size_t length = std::strlen(text);
  // Empty text would otherwise pass the loop and read as 0. Two digits at most keep the sum at 99
  // or below, so it cannot overflow; "07" reads as 7, while "007" is refused.
  if (length == 0 || length > 2) return false;
  int number = 0;
  for (size_t i = 0; i < length; ++i) {
    // The cast matters because isdigit is undefined for negative values, which a plain char above
    // 127 can be.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    number = number * 10 + (text[i] - '0');
  }
  // The caller's variable is written only after this last check, so it keeps its old value on
  // every failure.
  if (number > limit) return false;
  *value = number;
  return true;
}

}  // namespace

bool ParseCaveArgument(const char* text, int* caveIndex) {
  // A single digit such as "7" is no letter and falls through to the number reading below, whereas
  // a letter past the last cave is refused here at once.
  if (std::strlen(text) == 1 && std::isalpha(static_cast<unsigned char>(text[0]))) {
    const int letter = std::toupper(static_cast<unsigned char>(text[0]));
    if (letter < 'A' || letter >= 'A' + kCaveCount) return false;
    *caveIndex = letter - 'A';
    return true;
  }
  return ParseSmallNumber(text, kCaveCount - 1, caveIndex);
}

bool ParseLevelArgument(const char* text, int* level) {
  int shown = 0;
  // The limit is the full count because levels are typed from 1: "3" is stored as 2. "0" gets
  // through the number reader, hence the separate lower bound.
  if (!ParseSmallNumber(text, kLevelCount, &shown) || shown < 1) return false;
  *level = shown - 1;
  return true;
}

bool LoadCaveSetArgument(Cave& cave, const char* setPath) {
  const FileRead read = cave.LoadCaveSet(setPath, ReadFrom::CommandLine);
  if (!read) {
    std::fprintf(stderr, "cannot read the cave set %s\n", DescribeFileRead(setPath, read).c_str());
  }
  return read.Ok();
}

bool StartCaveFromArguments(Cave& cave, const char* setPath, const char* caveText,
                            const char* levelText) {
  int caveIndex = 0;
  int level = 0;
  // Both arguments are checked before the set is loaded, so a mistyped one is reported without
  // reading the file.
  if (!ParseCaveArgument(caveText, &caveIndex)) {
    std::fprintf(stderr, "bad cave '%s': expected a letter A to T or a number 0 to 19\n", caveText);
    return false;
  }
  if (!ParseLevelArgument(levelText, &level)) {
    std::fprintf(stderr, "bad level '%s': expected a number 1 to 5\n", levelText);
    return false;
  }
  if (!LoadCaveSetArgument(cave, setPath)) return false;
  // The record is checked before the start so that each kind of bad record gets its own message;
  // StartCave itself only tells success from failure.
  switch (cave.CheckCaveRecord(caveIndex)) {
    case CaveRecordStatus::Ok: break;
    case CaveRecordStatus::BadIndex:
      std::fprintf(stderr, "bad cave '%s'\n", caveText);
      return false;
    case CaveRecordStatus::NotACaveSet:
      std::fprintf(stderr, "'%s' is not a cave set file (no B1 or B2 header)\n", setPath);
      return false;
    case CaveRecordStatus::Damaged:
      std::fprintf(stderr, "cave record %c of '%s' is damaged: it runs past the end of the file\n",
                   'A' + caveIndex, setPath);
      return false;
  }
  if (!cave.StartCave(caveIndex, level)) {
    std::fprintf(stderr, "cannot start cave %c at level %d of '%s'\n", 'A' + caveIndex, level + 1,
                 setPath);
    return false;
  }
  return true;
}
