// The recorder of attempts and the headless replayer.
#include "replay/ReplayPlay.h"

#include "platform/core/GameRandom.h"
#include "platform/core/Sha256.h"

namespace {

// Keeps GameRandom's state across a headless play, which draws from it like the game does.
class GameRandomKeeper {
 public:
  // Must be created before the first Seed of a headless play, or it saves the wrong state. The
  // destructor puts the state back on every way out, early returns included.
  GameRandomKeeper() : saved_(GameRandom::State()) {}
  ~GameRandomKeeper() { GameRandom::Seed(saved_); }
  // A copy would put the state back a second time, at its own end.
  GameRandomKeeper(const GameRandomKeeper&) = delete;
  GameRandomKeeper& operator=(const GameRandomKeeper&) = delete;

 private:
  uint32_t saved_;
};

void ApplyEvent(Cave& cave, const ReplayEvent& event) {
  switch (event.kind) {
    case ReplayEventKind::Jewels: cave.FillWithJewels(); break;
    case ReplayEventKind::Exit: cave.exitReached = 1; break;
    case ReplayEventKind::Hero:
      // The replay reader limits the cell to 16383 but does not know this cave's size, so the
      // index is checked before the write.
      if (cave.InGrid(event.cell)) cave.cells[event.cell].tile = Tunko;
      break;
  }
}

}  // namespace

// Hashes the bytes of one cave's record rather than the whole set, so the result stays the same
// when other caves in the set change.
std::string RecordSha(const Cave& cave, int caveIndex) {
  const std::vector<uint8_t> bytes = cave.CaveRecordBytes(caveIndex);
  return Sha256Hex(bytes.data(), bytes.size());
}

// The probe cave is given only the set's bytes and is never started; CaveRecordBytes is all that
// is asked of it.
std::string RecordSha(const std::vector<uint8_t>& setBytes, int caveIndex) {
  Cave probe;
  probe.caveSetData = setBytes;
  return RecordSha(probe, caveIndex);
}

// Scans all cells. Birth and entrance tiles count as alive too, so an attempt that ends before the
// hero's own tile appears is not recorded as a death.
bool HeroAlive(const Cave& cave) {
  for (const CaveCell& cell : cave.cells) {
    if (cell.tile == Tunko || cell.tile == TunkoBirth || cell.tile == Entrance) return true;
  }
  return false;
}

// Call it once the cave is started and its score is set, since it copies the cave index, level,
// score and arcade flag. The seed must be the generator's state from before the start, which can
// no longer be read from the generator by then.
void AttemptRecorder::Begin(const Cave& cave, uint32_t seedBeforeStart, const std::string& setName,
                            const std::string& setSha, ReplayKind kind) {
  replay_ = Replay{};
  replay_.setName = setName;
  replay_.setSha = setSha;
  replay_.recordSha = RecordSha(cave, cave.caveIndex);
  replay_.caveIndex = cave.caveIndex;
  replay_.level = cave.level;
  replay_.seed = seedBeforeStart;
  replay_.scoreBefore = cave.score;
  replay_.kind = kind;
  replay_.arcade = cave.arcade;
  // No tick yet, no hash: before the first tick the cave still holds the previous cave's last
  // move, which the first tick clears.
  replay_.outcome.hash = 0;
  active_ = true;
}

// Holds the requests as they stand before Advance, because a replay has to give each tick what it
// started from. They enter the replay only if AfterAdvance learns that a tick ran.
void AttemptRecorder::BeforeAdvance(const Cave& cave) {
  pending_ = {cave.input, cave.queuedInput};
}

// An Advance that ran no tick adds nothing, so there is one entry for each tick. The hash is
// overwritten each time and ends as the state after the last tick.
void AttemptRecorder::AfterAdvance(const Cave& cave, bool ticked) {
  if (!active_ || !ticked) return;
  replay_.ticks.push_back(pending_);
  replay_.outcome.hash = cave.RuleHash();
}

// The number of ticks recorded so far is the event's place: after 40 ticks it is stored with 40
// and applied before the 41st. Any event marks the replay for good.
void AttemptRecorder::Event(ReplayEventKind kind, int cell) {
  if (!active_) return;
  replay_.events.push_back({static_cast<int32_t>(replay_.ticks.size()), kind, cell});
  replay_.marked = true;
}

// Takes the results from the cave as it is now, so call it before the cave is changed or
// restarted. An event after the last tick can still change the exit and the hero here, but not the
// hash, which dates from that tick.
Replay AttemptRecorder::Finish(const Cave& cave) {
  ReplayOutcome& outcome = replay_.outcome;
  outcome.ticks = static_cast<int32_t>(replay_.ticks.size());
  outcome.jewels = cave.jewelsCollected;
  outcome.scoreGained = cave.score - replay_.scoreBefore;
  outcome.exitReached = cave.exitReached != 0;
  outcome.heroAlive = HeroAlive(cave);
  active_ = false;
  return replay_;
}

bool PlayReplay(const Replay& replay, const std::vector<uint8_t>& setBytes, ReplayOutcome* outcome,
                std::string* error) {
  // Declared before the Seed below, so that it saves the caller's state and not the replay's.
  GameRandomKeeper keeper;
  auto cave = std::make_unique<Cave>();
  cave->caveSetData = setBytes;
  GameRandom::Seed(replay.seed);
  cave->arcade = replay.arcade;
  if (!cave->StartCave(replay.caveIndex, replay.level)) {
    *error = "cave " + CaveAndLevel(replay.caveIndex, replay.level) + " cannot be decoded";
    return false;
  }
  // Set after the start and before Begin, which copies it as scoreBefore; the score gained is the
  // difference from it at the end.
  cave->score = replay.scoreBefore;
  AttemptRecorder recorder;
  recorder.Begin(*cave, replay.seed, replay.setName, replay.setSha, replay.kind);
  recorder.SetSetPath(replay.setPath);
  recorder.SetArcadeRun(replay.runId, replay.livesBefore);
  size_t event = 0;
  // `event` moves forward only, and the equality test needs the events in tick order. They act on
  // the cave alone and are not passed to the recorder, as only the outcome is taken from it.
  auto applyEventsAt = [&](size_t ticks) {
    for (; event < replay.events.size() &&
           replay.events[event].afterTicks == static_cast<int32_t>(ticks);
         ++event) {
      ApplyEvent(*cave, replay.events[event]);
    }
  };
  // Events go in before the requests of their tick, in the same order as the file's lines. The
  // stored requests then replace whatever the cave holds from the tick before.
  for (size_t tick = 0; tick < replay.ticks.size(); ++tick) {
    applyEventsAt(tick);
    cave->input = replay.ticks[tick].input;
    cave->queuedInput = replay.ticks[tick].queuedInput;
    recorder.BeforeAdvance(*cave);
    cave->tickFraction = 0.0;  // the next Advance runs exactly one tick
    recorder.AfterAdvance(*cave, cave->Advance(1.0));
  }
  // Events placed after the last tick still count towards the exit and the hero in the outcome.
  applyEventsAt(replay.ticks.size());
  *outcome = recorder.Finish(*cave).outcome;
  return true;
}

// Compares the set first, then the cave's record, then the result of a full play. A wrong set or
// record ends the check at once, since playing on other data would say nothing about the replay.
bool CheckReplay(const Replay& replay, const std::vector<uint8_t>& setBytes,
                 std::vector<std::string>* reasons) {
  reasons->clear();
  const std::string setSha = Sha256Hex(setBytes.data(), setBytes.size());
  if (setSha != replay.setSha) {
    reasons->push_back("the cave set differs: the replay was made with SHA-256 " + replay.setSha +
                       ", this set has " + setSha);
    return false;
  }
  Cave probe;
  probe.caveSetData = setBytes;
  const std::vector<uint8_t> record = probe.CaveRecordBytes(replay.caveIndex);
  if (Sha256Hex(record.data(), record.size()) != replay.recordSha) {
    reasons->push_back("the record of cave " + CaveAndLevel(replay.caveIndex, replay.level) +
                       " differs from the one the replay was made with");
    return false;
  }
  ReplayOutcome played;
  std::string error;
  if (!PlayReplay(replay, setBytes, &played, &error)) {
    reasons->push_back(error);
    return false;
  }
  const ReplayOutcome& stored = replay.outcome;
  // Adds a reason and goes on, so that one check reports every value that differs.
  auto compare = [reasons](const char* what, long long storedValue, long long playedValue) {
    if (storedValue != playedValue) {
      reasons->push_back(std::string(what) + ": the replay says " + std::to_string(storedValue) +
                         ", playing it gives " + std::to_string(playedValue));
    }
  };
  compare("ticks", stored.ticks, played.ticks);
  compare("jewels", stored.jewels, played.jewels);
  compare("score", stored.scoreGained, played.scoreGained);
  compare("exit", stored.exitReached, played.exitReached);
  compare("alive", stored.heroAlive, played.heroAlive);
  // Compared apart from the others because the hash uses all 64 bits, and a large one would not
  // fit the long long parameters above.
  if (stored.hash != played.hash) {
    reasons->push_back("the final play state differs (hash " + std::to_string(stored.hash) +
                       " in the replay, " + std::to_string(played.hash) + " played)");
  }
  return reasons->empty();
}

// Shows the outcome stored in the replay, not the one played again; `ok` is the caller's verdict.
std::string ReplayStatusLine(const Replay& replay, bool ok) {
  const ReplayOutcome& o = replay.outcome;
  const std::string arcade =
      replay.arcade ? " arcade lives=" + std::to_string(replay.livesBefore) : "";
  return CaveAndLevel(replay.caveIndex, replay.level) + arcade +
         " seed=" + std::to_string(replay.seed) + " ticks=" + std::to_string(o.ticks) +
         " jewels=" + std::to_string(o.jewels) + " score=" + std::to_string(o.scoreGained) +
         " exit=" + (o.exitReached ? "1" : "0") + " alive=" + (o.heroAlive ? "1" : "0") +
         (ok ? " ok" : " FAILED");
}

// Plays a string of moves through the recorder to make a replay of them. It returns false, leaving
// `replay` untouched, when the cave does not start or a character is not a move.
bool ReplayOfMoves(const std::vector<uint8_t>& setBytes, const std::string& setName, int caveIndex,
                   int level, uint32_t seed, const std::string& moves, ReplayKind kind,
                   Replay* replay) {
  GameRandomKeeper keeper;
  auto cave = std::make_unique<Cave>();
  cave->caveSetData = setBytes;
  GameRandom::Seed(seed);
  if (!cave->StartCave(caveIndex, level)) return false;
  AttemptRecorder recorder;
  recorder.Begin(*cave, seed, setName, Sha256Hex(setBytes.data(), setBytes.size()), kind);
  for (char move : moves) {
    const int request = RequestOfMove(move);
    if (request < 0) return false;
    // The move goes through UpdateRequest, and BeforeAdvance then records the requests the cave
    // holds as a result rather than the move itself.
    cave->UpdateRequest(request);
    recorder.BeforeAdvance(*cave);
    recorder.AfterAdvance(*cave, cave->Advance(1.0));
    // Moves left over once the exit is reached are ignored and not even checked.
    if (cave->exitReached) break;
  }
  *replay = recorder.Finish(*cave);
  return true;
}
