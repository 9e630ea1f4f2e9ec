// A replay: one attempt at a cave, from its start to its end, as the text file the game writes
// to replays/. The rules are deterministic from the generators' state and the request state
// each tick starts from, so a replay holds the generator's state before the cave started and,
// for every tick, the current and the queued request; debug keys that change the cave are
// events at their tick. Reading is for outside data: every line is checked, none trusted.
//
//   gravlox-replay 1
//   set gravlox1_real.cav <SHA-256 of the set file>
//   set-path /home/p/my.cav  (only for a set not named bare in the game's folder)
//   record <SHA-256 of the cave's record bytes>
//   cave A 1
//   seed 1001
//   score-before 0
//   kind play            (play, watch-solution or watch-replay)
//   marked 0             (1: a debug key changed the cave)
//   mode arcade          (an attempt of an arcade run: "gravlox-replay 2" and these three)
//   run 20261230-101502-1a2b3c4d
//   lives-before 3
//   t 2 8                (one line a tick: the request and the queued request, decimal)
//   event 40 jewels      (after 40 ticks: jewels, exit or hero CELL)
//   outcome ticks=74 jewels=6 score=60 exit=1 alive=1 hash=0123456789abcdef
//   end
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kReplayVersionLine = "gravlox-replay 1";
// An attempt of an arcade run: the cave time counted down. A reader of version 1 refuses it
// rather than play it back without the countdown.
constexpr const char* kArcadeReplayVersionLine = "gravlox-replay 2";
constexpr int kReplayMaxTicks = 1000000;  // more than a day of play; a bigger count is damage

// Test: a test play from the cave editor, on the set it wrote; never a record.
enum class ReplayKind { Play, WatchSolution, WatchReplay, Test };

enum class ReplayEventKind {
  Jewels,  // the jewel key: every inner cell but the hero, entrance and steel becomes a jewel
  Exit,    // the exit key: the exit counts as reached
  Hero,    // the hero key: Tunko written into `cell`
};

struct ReplayEvent {
  int32_t afterTicks = 0;  // applied after this many ticks, before the next
  ReplayEventKind kind = ReplayEventKind::Jewels;
  int32_t cell = 0;  // Hero only
  bool operator==(const ReplayEvent&) const = default;
};

struct TickRequests {
  int32_t input = 8;
  int32_t queuedInput = 8;
  bool operator==(const TickRequests&) const = default;
};

struct ReplayOutcome {
  int32_t ticks = 0;
  int32_t jewels = 0;
  int32_t scoreGained = 0;
  bool exitReached = false;
  bool heroAlive = false;
  uint64_t hash = 0;  // the cave's rule hash right after the last tick; 0 when none ran
  bool operator==(const ReplayOutcome&) const = default;
};

struct Replay {
  std::string setName;  // file name of the cave set, without a folder
  std::string setPath;  // the set's absolute path when it was not a bare name; "" otherwise
  std::string setSha;   // 64 hex digits
  std::string recordSha;
  int32_t caveIndex = 0;  // 0 .. 19
  int32_t level = 0;      // 0 .. 4
  uint32_t seed = 0;      // GameRandom's state just before the cave started
  int32_t scoreBefore = 0;
  ReplayKind kind = ReplayKind::Play;
  bool marked = false;
  bool arcade = false;      // the cave time counted down, as an arcade run plays it
  std::string runId;        // arcade: the run the attempt belongs to (IsRunId)
  int32_t livesBefore = 0;  // arcade: the run's lives when the attempt started
  std::vector<TickRequests> ticks;
  std::vector<ReplayEvent> events;  // in the order of their ticks
  ReplayOutcome outcome;
  bool operator==(const Replay&) const = default;
};

// The player (or the watched replay) asked for something: a move or snap at some tick, or a
// debug key. An attempt without either, skipped or restarted at once, is not worth a file.
bool HasPlayerInput(const Replay& replay);

std::string FormatReplay(const Replay& replay);
// False for a damaged file, with `error` naming the line at fault ("line 7: ...").
bool ParseReplay(const std::string& text, Replay* replay, std::string* error);

// A whole decimal number within [low, high]; no sign unless low < 0, no spaces. The replay and
// records readers read every number of their files through it.
bool ParseNumber(const std::string& text, long long low, long long high, long long* value);

// A replay file name as the game makes them: no folder, no leading dot, ends in ".replay".
bool IsReplayFileName(const std::string& name);
// A run's identifier, which names its .run file: 1 to 40 of 0-9, a-z and '-'.
bool IsRunId(const std::string& text);

// "A/1": the cave letter and the level as the game shows them.
std::string CaveAndLevel(int caveIndex, int level);
const char* ReplayKindName(ReplayKind kind);
