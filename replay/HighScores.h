// highscores.txt: the ten best arcade runs of each cave set (by the set's SHA-256). It is a
// cache: every entry names its replays/RUN.run file, and the table is rebuilt from those files
// when it is missing or damaged. A run enters only when it checks out headless and chains.
//
//   gravlox-highscores 1
//   table <set SHA-256>
//   entry <score> <caves> <start A1> <reached C2> <date> <run id> <SHA-256 of the .run> <name>
//   end
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "replay/ArcadeRun.h"

constexpr const char* kHighScoresVersionLine = "gravlox-highscores 1";
constexpr size_t kHighScoresKept = 10;  // a set's table

struct HighScoreEntry {
  RunSummary summary;
  std::string date;
  std::string runId;
  std::string runSha;  // SHA-256 of the .run file's bytes
  std::string name;
  bool operator==(const HighScoreEntry&) const = default;
};

HighScoreEntry EntryOfRun(const ArcadeRunRecord& run, const std::string& runSha);

class HighScoreTable {
 public:
  // A run with `score` would be among the set's ten best: the table is not full, or it beats
  // the tenth (a tie keeps the older entry above it).
  bool Qualifies(const std::string& setSha, int32_t score) const;
  // Enters it in order, best first, and keeps ten. Returns its place 1 .. 10, 0 when it fell out.
  int Insert(const std::string& setSha, const HighScoreEntry& entry);
  void Remove(const std::string& setSha, const std::string& runId);
  const std::vector<HighScoreEntry>& Table(const std::string& setSha) const;
  const std::map<std::string, std::vector<HighScoreEntry>>& Tables() const { return tables_; }

  std::string Format() const;
  // False for a damaged file, with `error` naming the line.
  static bool Parse(const std::string& text, HighScoreTable* table, std::string* error);
  bool operator==(const HighScoreTable&) const = default;

 private:
  std::map<std::string, std::vector<HighScoreEntry>> tables_;
};

// The table in the player's folder, kept true to the .run files in its replays/ folder.
class HighScoreKeeper {
 public:
  // The bytes of a cave set by its name and SHA-256, to check a run on; false when it is not
  // at hand.
  using SetLookup = std::function<bool(const std::string& setName, const std::string& setSha,
                                       std::vector<uint8_t>* bytes)>;

  // Reads `folder`/highscores.txt. A missing or damaged one (moved aside) is rebuilt from the
  // .run files that check out; an entry whose .run file or replays are missing or differ is
  // dropped with a log line (only presence and SHA-256 are checked here).
  void Open(const std::string& folder, SetLookup lookup);

  struct Finished {
    bool written = false;  // replays/RUN.run
    bool checked = false;  // the attempts checked out and chained
    int place = 0;         // 1 .. 10 in the set's table, 0: not entered
    std::vector<std::string> reasons;
  };
  // Game over: writes the run's file through the safe writer, checks it on `setBytes` and enters
  // it in the table when it qualifies, writing highscores.txt. Refused before Open: a table
  // never read must not replace the one on disk.
  Finished FinishRun(const ArcadeRunRecord& run, const std::vector<uint8_t>& setBytes);

  const HighScoreTable& Table() const { return table_; }
  const std::string& ReplayFolder() const { return replayFolder_; }

 private:
  void Rebuild();
  bool Save();
  void DropEntriesWithoutTheirFiles();
  bool ReadRun(const std::string& runId, ArcadeRunRecord* run, std::string* sha,
               std::string* error) const;

  std::string path_ = "./highscores.txt";
  std::string replayFolder_ = "./replays";
  SetLookup lookup_;
  HighScoreTable table_;
  bool writeFailureLogged_ = false;
  bool opened_ = false;
};
