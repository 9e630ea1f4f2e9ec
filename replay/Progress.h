// progress.txt: where the player's run stands (the set, the cave, level and score it reached) and
// every cave level the player has finished by playing it (watched attempts do not count), so that
// Continue starts where the run left off and the cave chooser marks what is done.
//
//   gravlox-progress 1
//   set <SHA-256 of the set file>
//   set-path /home/p/my.cav    (the set's path as the game opened it; to the end of the line)
//   run A 1 120                (cave, level 1..5, the score carried into it)
//   finished <record SHA-256> 3
//   known-set /home/p/other.cav  (a set opened with --caves before; to the end of the line)
//   end
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

constexpr const char* kProgressVersionLine = "gravlox-progress 1";
constexpr const char* kProgressFileName = "progress.txt";

struct Progress {
  using Level = std::pair<std::string, int32_t>;  // record SHA-256, level 0 .. 4

  std::string setPath;  // as the game opened it; never holds a line break
  std::string setSha;   // 64 hex digits
  int32_t caveIndex = 0;
  int32_t level = 0;  // 0 .. 4
  int32_t score = 0;  // carried into the cave
  std::set<Level> finished;
  std::set<std::string> knownSets;  // paths of sets opened with --caves, none with a line break

  bool Finished(const std::string& recordSha, int32_t atLevel) const {
    return finished.count({recordSha, atLevel}) != 0;
  }
  bool operator==(const Progress&) const = default;
};

std::string FormatProgress(const Progress& progress);
// False for a damaged text, with `error` naming the line at fault ("line 3: ...").
bool ParseProgress(const std::string& text, Progress* progress, std::string* error);

enum class ProgressRead {
  Missing,  // no file: a first run
  Read,
  Damaged,  // moved aside; the game starts as on a first run
};

// Reads `path`; a file that does not read is moved aside ("progress.txt.damaged", ...) with one
// log line, and counts as none.
ProgressRead LoadProgressFile(const std::string& path, Progress* progress);
// Writes through the safe writer; the errno of the failed step, or 0.
int SaveProgressFile(const std::string& path, const Progress& progress);
