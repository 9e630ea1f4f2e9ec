// The game's replays, records and watching, for the whole run: every attempt at a cave is
// recorded and, when the player asked for anything in it, written to replays/ when it ends; a
// finished attempt that beats a record is checked headless and taken into records.txt; D watches
// the stored solution of the cave, Shift+D the player's best replay of it. The HUD shows what this
// says in Notice().
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/WriteFailures.h"
#include "cave/ArcadeRules.h"
#include "cave/Cave.h"
#include "replay/ArcadeRun.h"
#include "replay/Records.h"
#include "replay/Replay.h"
#include "replay/ReplayPlay.h"
#include "replay/Solutions.h"

// The attempt that ended last, as the summary after a cave's exit shows it.
struct FinishedAttempt {
  bool any = false;  // false until an attempt has ended
  int32_t caveIndex = 0;
  int32_t level = 0;
  std::string recordSha;
  ReplayKind kind = ReplayKind::Play;
  bool marked = false;  // a debug key changed the cave
  int32_t scoreBefore = 0;
  ReplayOutcome outcome;
  RecordsBeaten beaten;  // the records it took
};

// An arcade run as the replays follow it: where the run stands after the attempts that ended,
// and those attempts' files.
struct ArcadeRunProgress {
  std::string runId;
  int64_t startedMs = 0;  // milliseconds since 1970, UTC
  ArcadeRunState run;     // lives, score and the next cave after the attempts that ended
  std::vector<RunAttempt> attempts;
  int32_t startCave = 0, startLevel = 0;
  int32_t lastCave = 0, lastLevel = 0;
  bool quitting = false;  // the attempt that ends next ends the run, quit
};

// The cave editor's solutions of cave L of a set it wrote: "L.solution.txt" beside the set.
constexpr const char* kSolutionFileEnding = ".solution.txt";

class ReplaySession {
 public:
  // `folder`: the working folder (beside gx.cfg); `setPath` the cave set as configured; the
  // cave holds the set's bytes. Removes a crash's leftovers, reads solutions.txt and
  // records.txt (a damaged one is moved aside and rebuilt from the replays that check out).
  void Open(const std::string& folder, const std::string& setPath, const Cave& cave);

  // Reads solutions.txt again, and the solutions the cave editor keeps beside the set played
  // ("caves/SETNAME/L.solution.txt"), which D plays for the caves they were found for.
  void ReadSolutions();

  // Around every StartCave of the game: BeforeStart finishes and writes the running attempt
  // and returns GameRandom's state; AfterStart, when the cave started, begins the next one.
  // Watching is not playing: BeforeStart takes the points a watched replay made (before the
  // player took over) out of the cave's score, which runs on over the whole run.
  uint32_t BeforeStart(Cave& cave);
  void AfterStart(const Cave& cave, uint32_t seedBeforeStart);
  // Around every Advance of the cave. While watching, BeforeAdvance gives the cave the
  // requests of the watched replay's next tick.
  void BeforeAdvance(Cave& cave);
  void AfterAdvance(const Cave& cave, bool ticked);
  // A debug key changed the cave: recorded at its tick, and the attempt is marked.
  void DebugEvent(ReplayEventKind kind, int cell = 0);
  // The game quits: the running attempt is written.
  void Quit(const Cave& cave);

  // A test play from the cave editor: the attempts started until EndTest are of kind "test",
  // on the set `bytes` that the editor wrote to `setPath`, and never become records. EndTest
  // writes the running test attempt; later attempts are on the set of Open again.
  void BeginTest(const std::string& setPath, const std::vector<uint8_t>& bytes);
  void EndTest(const Cave& cave);

  // D (ownBest false) and Shift+D: restarts the cave and plays the stored solution or the
  // player's best-score replay of this cave and level. False (with a notice) when there is none.
  bool StartWatching(Cave& cave, bool ownBest);
  // Watches `replay`, which must be of the set of Open (`kind`: WatchSolution or WatchReplay),
  // with `notice` on the HUD: the cave restarts from the replay's seed and plays its ticks.
  // False when it cannot start.
  bool Watch(Cave& cave, Replay replay, ReplayKind kind, const std::string& notice);
  void StopWatching();
  bool Watching() const { return watching_; }

  // ---- Arcade runs ---------------------------------------------------------------------------
  // The attempts started from now on belong to the arcade run `runId` (the cave is in arcade
  // mode): each is written whatever happened in it, with the run's lives before it, and the run
  // moves on by the rules as each ends.
  void BeginArcadeRun(const std::string& runId, int64_t unixMs);
  bool InArcadeRun() const { return arcadeActive_; }
  const ArcadeRunProgress& ArcadeRun() const { return arcade_; }
  // Game over: the running attempt ends (lost, or the run `quit`) and the run's record is made,
  // its name still empty. The attempts after it are Explore's again.
  ArcadeRunRecord EndArcadeRun(const Cave& cave, bool quit);

  // A warning of the game's own for the HUD: it stays a while, over the next caves' records.
  void ShowWarning(const std::string& text);
  // The line the HUD shows for a while (empty: none), and the time it stays, milliseconds.
  void PassTime(double deltaMs);
  const std::string& Notice() const { return notice_; }

  const RecordBook& Records() const { return records_; }
  const std::string& ReplayFolder() const { return replayFolder_; }
  const std::string& LastReplayName() const { return lastReplayName_; }
  const FinishedAttempt& LastAttempt() const { return lastAttempt_; }
  uint32_t Starts() const { return starts_; }  // caves started (AfterStart) so far
  const std::string& SetSha() const { return setSha_; }
  // The SHA-256 of the bytes of a cave's record in the set of Open.
  std::string RecordShaOf(const Cave& cave) const;

 private:
  void FinishAttempt(const Cave& cave);
  void FollowArcadeRun(const Replay& replay, const std::string& fileName);
  void GiveBackWatchedPoints(Cave& cave);
  RecordsBeaten TakeRecords(const Replay& replay, const std::string& fileName);
  void LoadRecords();
  void RebuildRecords();
  bool SaveRecords();
  bool ReadReplayFile(const std::string& name, Replay* replay) const;
  bool ReplayChecksOut(const Replay& replay) const;
  // A record is believed only as far as its replay shows: checked once a run, when it is
  // first shown or beaten; one its replay does not bear out is taken again from the replays.
  void VerifyRecord(const std::string& recordSha, int32_t level);
  bool MarkBorneOut(const RecordMark& mark, const std::string& recordSha, int32_t level) const;
  CaveRecords RecordFromReplays(const std::string& recordSha, int32_t level) const;
  int CaveIndexOfRecord(const std::string& recordSha) const;
  void TellFailure(const std::string& what, const std::string& path, int error);
  void ShowNotice(const std::string& text, double ms);
  void ShowRecordOf(const Cave& cave);

  std::string folder_ = ".";
  std::string replayFolder_ = "./replays";
  std::string recordsPath_ = "./records.txt";
  std::string setName_;
  std::string setPath_;    // absolute, for a set not named bare in the game's folder; else ""
  std::string setFolder_;  // the folder of the set as named, "" for a bare name
  std::vector<uint8_t> setBytes_;
  std::string setSha_;
  std::vector<StoredSolution> solutions_;
  bool solutionsReadable_ = false;
  RecordBook records_;
  AttemptRecorder recorder_;
  bool opened_ = false;
  WriteFailures writeFailures_;
  std::set<RecordBook::Key> verified_;
  std::string lastReplayName_;
  FinishedAttempt lastAttempt_;
  uint32_t starts_ = 0;

  bool testing_ = false;
  std::string testSetName_;
  std::string testSetSha_;
  std::vector<uint8_t> testSetBytes_;

  bool watching_ = false;
  ReplayKind nextKind_ = ReplayKind::Play;  // the kind of the attempt the next start begins
  Replay watched_;
  size_t watchedTick_ = 0;
  int32_t scoreBeforeWatching_ = 0;  // the cave's score when the watched attempt began
  int32_t watchedPoints_ = 0;        // what it gained until the player took over

  bool arcadeActive_ = false;
  ArcadeRunProgress arcade_;

  std::string notice_;
  double noticeMs_ = 0.0;
  bool noticeStays_ = false;  // a new record or a failed write: not replaced by the next cave
};
