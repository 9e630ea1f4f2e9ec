// An arcade run as the game keeps it: the replays/RUN.run file written at game over (the
// player's name, the date and every attempt's replay with its SHA-256), and the check that the
// attempts chain as the rules of a run give them. "Checked" means consistent with the rules:
// three lives and score 0 at the start, each attempt starting with the score and lives the one
// before left, the next cave after an exit, the last attempt lost with the last life (or the
// run quit). It is no proof that a person played.
//
//   gravlox-run 1
//   run 20261230-101502-1a2b3c4d
//   name TUNKO FAN          (1 to 12 printable characters, to the end of the line)
//   date 2026-12-30T10:15:02Z
//   set gravlox1_real.cav <SHA-256 of the set file>
//   start A 1
//   reached C 1
//   score 1234
//   caves 2
//   ended lost              (lost: the last life; quit: the player left the run)
//   attempt 20261230-101502-347-A1.replay <SHA-256 of the replay file>
//   end
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "replay/Replay.h"

constexpr const char* kRunVersionLine = "gravlox-run 1";
constexpr size_t kRunNameLength = 12;
constexpr size_t kRunMaxAttempts = 100000;

struct RunAttempt {
  std::string replayFile;  // a name in replays/
  std::string sha;         // SHA-256 of the file's bytes
  bool operator==(const RunAttempt&) const = default;
};

// What the attempts of a run add up to.
struct RunSummary {
  int32_t score = 0;
  int32_t cavesFinished = 0;
  int32_t startCave = 0, startLevel = 0;      // the first attempt's cave, 0 .. 19 and 0 .. 4
  int32_t reachedCave = 0, reachedLevel = 0;  // the last attempt's
  bool operator==(const RunSummary&) const = default;
};

struct ArcadeRunRecord {
  std::string runId;  // IsRunId; the file is replays/<runId>.run
  std::string name;   // IsRunName
  std::string date;   // UTC, "YYYY-MM-DDTHH:MM:SSZ"
  std::string setName;
  std::string setSha;
  RunSummary summary;
  bool quit = false;  // false: lost with the last life
  std::vector<RunAttempt> attempts;
  bool operator==(const ArcadeRunRecord&) const = default;
};

// 1 to 12 printable ASCII characters, not starting or ending with a space.
bool IsRunName(const std::string& name);
// "20261230-101502-1a2b3c4d": the time the run started (milliseconds since 1970, UTC) and 32
// bits that the caller draws from the system's entropy, never from the game's generator.
std::string MakeRunId(int64_t unixMs, uint32_t entropy);
// "2026-12-30T10:15:02Z".
std::string RunDate(int64_t unixMs);
std::string RunFileName(const std::string& runId);  // "<runId>.run"

std::string FormatRun(const ArcadeRunRecord& run);
// False for a damaged file, with `error` naming the line at fault.
bool ParseRun(const std::string& text, ArcadeRunRecord* run, std::string* error);

// The chain of a run's attempts, in order: each an arcade attempt of `runId` on one set,
// played and unmarked, starting with the lives and score the rules leave after the one before,
// at the cave they give; the last lost with the last life, unless the run was quit. True with
// `summary` filled, or false with one reason a line. The attempts' own play is not checked
// here (CheckReplay does that).
bool CheckRunChain(const std::vector<Replay>& attempts, const std::string& runId, bool quit,
                   RunSummary* summary, std::vector<std::string>* reasons);

// Everything of a run that can be checked: its file's claims against its attempts, each
// attempt's file against its SHA-256, each attempt played back headless on `setBytes`, and the
// chain. The replays are read from `replayFolder`.
bool CheckRun(const ArcadeRunRecord& run, const std::string& replayFolder,
              const std::vector<uint8_t>& setBytes, std::vector<std::string>* reasons);

// The quick check at start-up: every replay the run names is in `replayFolder` with its
// SHA-256. False with the first reason.
bool RunFilesPresent(const ArcadeRunRecord& run, const std::string& replayFolder,
                     std::string* reason);

// The .run files of the folder, sorted by name.
std::vector<std::string> RunFileNames(const std::string& folder);
// Every replay that a readable .run file of the folder names: pruning keeps them all.
std::set<std::string> ReplaysNamedByRuns(const std::string& folder);
