// records.txt: for every cave record (by the SHA-256 of its bytes) and level, the best score and
// the fewest ticks to the exit, each with the replay that made it. Only a finished attempt
// (exit reached) that was played, not watched, and that no debug key changed can take one;
// an attempt of an arcade run never does.
//
//   gravlox-records 1
//   best-score <record SHA-256> <level 1..5> <score> <ticks> <replay file name>
//   fewest-ticks <record SHA-256> <level 1..5> <ticks> <score> <replay file name>
//   end
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

#include "replay/Replay.h"

constexpr const char* kRecordsVersionLine = "gravlox-records 1";

struct RecordMark {
  int32_t score = 0;
  int32_t ticks = 0;
  std::string replayFile;  // a name in replays/
  bool operator==(const RecordMark&) const = default;
};

struct CaveRecords {
  bool hasBestScore = false;
  RecordMark bestScore;
  bool hasFewestTicks = false;
  RecordMark fewestTicks;
  bool operator==(const CaveRecords&) const = default;
};

// Which records an attempt beats.
struct RecordsBeaten {
  bool bestScore = false;
  bool fewestTicks = false;
  bool Any() const { return bestScore || fewestTicks; }
};

class RecordBook {
 public:
  using Key = std::pair<std::string, int32_t>;  // record SHA-256, level 0 .. 4

  // A played, unmarked attempt that reached the exit and beats a record (or finds none).
  RecordsBeaten Beats(const Replay& replay) const;
  void Take(const Replay& replay, const std::string& replayFile, RecordsBeaten beaten);
  const CaveRecords* Find(const std::string& recordSha, int32_t level) const;
  // Puts `records` in place of the cave's and level's (none of either part: removes them).
  void Replace(const std::string& recordSha, int32_t level, const CaveRecords& records);
  std::set<std::string> ReplayFiles() const;  // every replay a record points to

  std::string Format() const;
  // False for a damaged file, with `error` naming the line.
  static bool Parse(const std::string& text, RecordBook* book, std::string* error);

  bool operator==(const RecordBook&) const = default;

 private:
  std::map<Key, CaveRecords> records_;
};
