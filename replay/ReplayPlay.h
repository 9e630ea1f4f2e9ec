// Recording an attempt as it is played, and playing a replay back headless: the same cave
// rules, with the request state of every tick set directly, so a replay is exact whatever the
// frame rate did to the queue. Both leave the game's generator as they found it, except the
// recorder, which only reads it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "replay/Replay.h"

// Tunko, his birth or the entrance he comes from is in the cave.
bool HeroAlive(const Cave& cave);

// The SHA-256 (hex) of the record bytes of cave `caveIndex` of `cave.caveSetData`, or of a set
// file's bytes: what replays, records and stored solutions name a cave by.
std::string RecordSha(const Cave& cave, int caveIndex);
std::string RecordSha(const std::vector<uint8_t>& setBytes, int caveIndex);

// Follows one attempt. The caller starts the cave, then Begin; around every Advance of the
// cave, BeforeAdvance and AfterAdvance; a debug key that changes the cave, Event after it;
// when the attempt ends (exit, restart, another cave or level, quitting), Finish.
class AttemptRecorder {
 public:
  // `seedBeforeStart`: GameRandom's state just before StartCave; `setName` and `setSha` name
  // the cave set file; the score carried in is the cave's score now.
  void Begin(const Cave& cave, uint32_t seedBeforeStart, const std::string& setName,
             const std::string& setSha, ReplayKind kind);
  void BeforeAdvance(const Cave& cave);
  void AfterAdvance(const Cave& cave, bool ticked);
  void Event(ReplayEventKind kind, int cell = 0);
  // The replay of the attempt with its outcome; the recorder is then idle.
  Replay Finish(const Cave& cave);
  // An attempt of an arcade run (the cave's `arcade` is on): the run and its lives at the start.
  void SetArcadeRun(const std::string& runId, int livesBefore) {
    replay_.runId = runId;
    replay_.livesBefore = livesBefore;
  }
  // The set's absolute path, for a set not named bare in the game's folder.
  void SetSetPath(const std::string& setPath) { replay_.setPath = setPath; }
  bool Active() const { return active_; }
  const Replay& Current() const { return replay_; }

 private:
  bool active_ = false;
  Replay replay_;
  TickRequests pending_;
};

// Plays a replay on a cave set in memory and returns its outcome; `error` says why it could
// not be played (an undecodable cave). Restores GameRandom's state afterwards.
bool PlayReplay(const Replay& replay, const std::vector<uint8_t>& setBytes, ReplayOutcome* outcome,
                std::string* error);

// Plays it back and compares: the set's and the record's SHA-256, and every field of the
// outcome. Returns true when everything matches; otherwise `reasons` gets one line each.
bool CheckReplay(const Replay& replay, const std::vector<uint8_t>& setBytes,
                 std::vector<std::string>* reasons);

// The status line of a check: "A/1 seed=1001 ticks=74 jewels=6 score=60 exit=1 alive=1 ok";
// an arcade attempt's has "arcade lives=3" after the cave.
std::string ReplayStatusLine(const Replay& replay, bool ok);

// Plays a stored solution (one request update and one tick per move, as cave-play does)
// through the recorder, giving the replay that watching it writes. False when the cave
// cannot be started or a move is not a move character. Restores GameRandom's state.
bool ReplayOfMoves(const std::vector<uint8_t>& setBytes, const std::string& setName, int caveIndex,
                   int level, uint32_t seed, const std::string& moves, ReplayKind kind,
                   Replay* replay);
