// Recording, writing and checking attempts, keeping records and watching replays in the game.
#include "app/ReplaySession.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/core/FileNames.h"
#include "platform/core/GameRandom.h"
#include "platform/core/Logger.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"
#include "replay/ArcadeRun.h"
#include "replay/ReplayFolder.h"

namespace {

// Records attempts at caves as replays, writes them to the replay folder, keeps the records they
// set, and lets a stored replay or solution drive the hero. Open comes first, since it fixes the
// set's bytes and hash that the later checks use. A cave start is bracketed by BeforeStart, whose
// returned seed goes to AfterStart, and an advance by BeforeAdvance and AfterAdvance.
// FinishAttempt closes an attempt: it saves the replay, feeds an arcade run, takes records and
// prunes old files. Records are found by the hash of the cave's own data and the level.
constexpr double kRecordNoticeMs = 4000.0;
constexpr double kWriteFailureNoticeMs = 8000.0;
constexpr double kNewRecordNoticeMs = 5000.0;
constexpr double kWarningNoticeMs = 10000.0;

int64_t UnixMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string BaseName(const std::string& path) {
  return Utf8FromPath(PathFromUtf8(path).filename());
}

}  // namespace

void ReplaySession::Open(const std::string& folder, const std::string& setPath, const Cave& cave) {
  folder_ = folder;
  replayFolder_ = folder + "/replays";
  recordsPath_ = folder + "/records.txt";
  setName_ = BaseName(setPath);
  // A set named bare lies in the game's folder; any other (--caves, the editor's sets) is kept
  // by its absolute path too, so that its replays can be checked wherever they are.
  std::error_code ignored;
  const std::filesystem::path set = PathFromUtf8(setPath);
  setPath_ = !set.has_parent_path()
                 ? std::string()
                 : Utf8FromPath(std::filesystem::absolute(set, ignored).lexically_normal());
  // The name and hash describe the bytes the cave has loaded, not the file, so a later change on
  // disk does not alter what this session's replays are checked against.
  setBytes_ = cave.caveSetData;
  setSha_ = Sha256Hex(setBytes_.data(), setBytes_.size());
  RemoveWriteLeftovers(replayFolder_);
  RemoveWriteLeftovers(folder_);
  RemoveWriteLeftovers(folder_ + "/caves/sets");
  RemoveKeptSetsNotIn(folder_, SetsNamedByReplays(replayFolder_));

  // Empty for a set named bare, which makes ReadSolutions stop after "solutions.txt". It has to be
  // set before that call.
  setFolder_ = Utf8FromPath(set.parent_path());
  ReadSolutions();
  LoadRecords();
  // Set last: until then AfterStart records nothing and watching is refused.
  opened_ = true;
}

void ReplaySession::ReadSolutions() {
  std::string text, error;
  const FileRead read = ReadOutsideFile(DataFile(folder_ + "/solutions.txt"), kRecordsFileLimit,
                                        ReadFrom::Game, &text);
  if (!read) error = FileReadProblem(read);
  solutionsReadable_ = read && ParseSolutions(text, &solutions_, &error);
  if (!solutionsReadable_) {
    solutions_.clear();
    Logger::Instance().Error("Unable to read the stored solutions \"solutions.txt\"%s%s",
                             error.empty() ? "" : ": ", error.c_str());
  }
  // A set the cave editor wrote has the solutions "Solvable?" found beside it, one file a cave;
  // they name the records they solve, so one of an older edit of the cave is never played.
  if (setFolder_.empty()) return;
  for (char letter = 'A'; letter < 'A' + kCaveSetRecords; ++letter) {
    std::vector<StoredSolution> found;
    const std::string path = setFolder_ + "/" + letter + kSolutionFileEnding;
    if (!ReadOutsideFile(path, kRecordsFileLimit, ReadFrom::Game, &text) ||
        !ParseSolutions(text, &found, &error)) {
      continue;
    }
    for (const StoredSolution& solution : found) solutions_.push_back(solution);
    // One good file beside the set is enough, even when "solutions.txt" could not be read.
    // StartWatching then says that this cave has no solution, not that there are none at all.
    solutionsReadable_ = true;
  }
}

void ReplaySession::LoadRecords() {
  std::string text, error;
  const FileRead read = ReadOutsideFile(recordsPath_, kRecordsFileLimit, ReadFrom::Game, &text);
  // Only a missing file means an empty book. Another read failure goes the same way as a damaged
  // file and leads to a rebuild.
  if (read.failure == ReadFailure::Missing) return;  // no records yet
  if (!read) {
    error = FileReadProblem(read);
  } else if (RecordBook::Parse(text, &records_, &error)) {
    return;
  }
  // The damaged bytes are kept first; records.txt itself stays until the rebuilt records
  // replace it in one rename, so an interrupted rebuild is simply done again next time.
  const std::string kept = KeepDamagedCopy(recordsPath_);
  RebuildRecords();
  const bool saved = SaveRecords();
  Logger::Instance().Error(
      "Damaged records file \"records.txt\" (%s) %s%s%s; %s", error.c_str(),
      kept.empty() ? "could not be copied" : "kept as \"", BaseName(kept).c_str(),
      kept.empty() ? "" : "\"",
      saved ? "records rebuilt from the replays" : "the rebuilt records could not be written");
}

// Every replay that would beat the records rebuilt so far takes them, unchecked: a record is
// checked against its replay when it is first shown or beaten.
void ReplaySession::RebuildRecords() {
  records_ = RecordBook{};
  verified_.clear();
  for (const std::string& name : ReplayFileNames(replayFolder_)) {
    Replay replay;
    if (!ReadReplayFile(name, &replay)) continue;
    const RecordsBeaten beaten = records_.Beats(replay);
    if (beaten.Any()) records_.Take(replay, name, beaten);
  }
}

bool ReplaySession::ReadReplayFile(const std::string& name, Replay* replay) const {
  std::string text, error;
  return ReadOutsideFile(replayFolder_ + "/" + name, kReplayFileLimit, ReadFrom::Game, &text) &&
         ParseReplay(text, replay, &error);
}

// The comparisons run from cheap to costly: the full check of the replay comes last and is reached
// only when cave, level, score and ticks all match the mark exactly.
bool ReplaySession::MarkBorneOut(const RecordMark& mark, const std::string& recordSha,
                                 int32_t level) const {
  Replay replay;
  return ReadReplayFile(mark.replayFile, &replay) && replay.recordSha == recordSha &&
         replay.level == level && replay.outcome.scoreGained == mark.score &&
         replay.outcome.ticks == mark.ticks && ReplayChecksOut(replay);
}

void ReplaySession::VerifyRecord(const std::string& recordSha, int32_t level) {
  // The pair goes into the set before the check, so a cave and level is checked once and later
  // calls return at once, whatever the first one found.
  if (!verified_.insert({recordSha, level}).second) return;
  const CaveRecords* record = records_.Find(recordSha, level);
  if (record == nullptr) return;
  // A mark the record does not have counts as holding. The two marks are checked apart because
  // they may name different replays.
  const bool scoreHolds =
      !record->hasBestScore || MarkBorneOut(record->bestScore, recordSha, level);
  const bool ticksHold =
      !record->hasFewestTicks || MarkBorneOut(record->fewestTicks, recordSha, level);
  if (scoreHolds && ticksHold) return;
  Logger::Instance().Error(
      "The record of cave %s in \"records.txt\" is not borne out by its replay: taken again "
      "from the replays that check out",
      CaveAndLevel(CaveIndexOfRecord(recordSha), level).c_str());
  // When no replay checks out this puts an empty record in place of the old one, so callers must
  // look the record up again after this method.
  records_.Replace(recordSha, level, RecordFromReplays(recordSha, level));
  SaveRecords();
}

CaveRecords ReplaySession::RecordFromReplays(const std::string& recordSha, int32_t level) const {
  std::vector<std::pair<std::string, Replay>> candidates;
  RecordBook book;
  for (const std::string& name : ReplayFileNames(replayFolder_)) {
    Replay replay;
    // The book is still empty in this loop, so Beats only drops replays that could not hold a
    // record even without a rival.
    if (ReadReplayFile(name, &replay) && replay.recordSha == recordSha && replay.level == level &&
        book.Beats(replay).Any()) {
      candidates.emplace_back(name, std::move(replay));
    }
  }
  // The best score first, so that the first that checks out holds it.
  std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
    return a.second.outcome.scoreGained > b.second.outcome.scoreGained;
  });
  for (const auto& [name, replay] : candidates) {
    // Asked again for each candidate, since the book fills as the loop goes on. If 300 points in
    // 900 ticks has taken both marks, 250 points in 700 ticks can still take the one for ticks,
    // while a replay that beats neither is spared the costly check.
    const RecordsBeaten beaten = book.Beats(replay);
    if (beaten.Any() && ReplayChecksOut(replay)) book.Take(replay, name, beaten);
  }
  const CaveRecords* found = book.Find(recordSha, level);
  return found != nullptr ? *found : CaveRecords{};
}

// Finds the cave by hashing the loaded set's records one after another. VerifyRecord uses the
// index to name the cave in its log line; a hash that is not in the set gives 0.
int ReplaySession::CaveIndexOfRecord(const std::string& recordSha) const {
  Cave probe;
  probe.caveSetData = setBytes_;
  for (int index = 0; index < kCaveSetRecords; ++index) {
    const std::vector<uint8_t> bytes = probe.CaveRecordBytes(index);
    if (Sha256Hex(bytes.data(), bytes.size()) == recordSha) return index;
  }
  return 0;
}

bool ReplaySession::SaveRecords() {
  const int error = WriteFileSafely(recordsPath_, records_.Format(), SafeWrite::Replace);
  if (error != 0) TellFailure("records", recordsPath_, error);
  return error == 0;
}

// An empty text from Tell leaves the present notice alone. The stay flag must be set after
// ShowNotice, which clears it.
void ReplaySession::TellFailure(const std::string& what, const std::string& path, int error) {
  const std::string notice = writeFailures_.Tell(what, path, error);
  if (notice.empty()) return;
  ShowNotice(notice, kWriteFailureNoticeMs);
  noticeStays_ = true;
}

bool ReplaySession::ReplayChecksOut(const Replay& replay) const {
  std::vector<std::string> reasons;
  if (replay.setSha == setSha_) return CheckReplay(replay, setBytes_, &reasons);
  // A replay of another set checks out against that set: the copy kept by its content, or
  // the file it was played from, if that is unchanged.
  for (const std::string& path :
       {KeptSetPath(folder_, replay.setSha), replay.setPath, folder_ + "/" + replay.setName}) {
    std::vector<uint8_t> bytes;
    // The hash decides, not the name or the path: a file that has been edited since is passed over
    // and the next place is tried. If no place has the right bytes, the replay does not check out.
    if (path.empty() || !ReadOutsideFile(path, kCaveSetFileLimit, ReadFrom::Game, &bytes) ||
        Sha256Hex(bytes.data(), bytes.size()) != replay.setSha) {
      continue;
    }
    return CheckReplay(replay, bytes, &reasons);
  }
  return false;
}

std::string ReplaySession::RecordShaOf(const Cave& cave) const {
  return RecordSha(setBytes_, cave.caveIndex);
}

// Call this before the cave is started. The attempt in progress is finished while the cave still
// holds its end state, and the points of a watched replay leave the score only after that. The
// random state returned is the seed to hand to AfterStart.
uint32_t ReplaySession::BeforeStart(Cave& cave) {
  if (recorder_.Active()) FinishAttempt(cave);
  GiveBackWatchedPoints(cave);
  return GameRandom::State();
}

// The watched attempt's replay and hash keep the points it made while it runs; once it is
// over they leave the run's score, which goes on from where the watching began.
void ReplaySession::GiveBackWatchedPoints(Cave& cave) {
  // If watching began at 500 points and the replay made 120, the score goes from 620 back to 500.
  // Zeroing the count keeps the next start from taking them off again.
  cave.score -= watchedPoints_;
  watchedPoints_ = 0;
}

void ReplaySession::AfterStart(const Cave& cave, uint32_t seedBeforeStart) {
  ++starts_;
  if (!opened_) return;
  // A test attempt goes under the test set's name and hash, and returns before the arcade run and
  // the record notice are touched.
  if (testing_) {
    recorder_.Begin(cave, seedBeforeStart, testSetName_, testSetSha_, ReplayKind::Test);
    return;
  }
  const ReplayKind kind = nextKind_;
  // The kind holds for one start only. Watch sets it just before calling here, and the next
  // ordinary start is the player's own again.
  nextKind_ = ReplayKind::Play;
  recorder_.Begin(cave, seedBeforeStart, setName_, setSha_, kind);
  recorder_.SetSetPath(setPath_);
  if (arcadeActive_ && cave.arcade) {
    recorder_.SetArcadeRun(arcade_.runId, arcade_.run.lives);
    // No attempt of the run has ended yet, so this is the cave it starts from. Later starts leave
    // the starting cave as it is.
    if (arcade_.attempts.empty()) {
      arcade_.startCave = arcade_.run.caveIndex = cave.caveIndex;
      arcade_.startLevel = arcade_.run.level = cave.level;
    }
    return;  // no records flashing over an arcade run
  }
  if (kind == ReplayKind::Play) {
    watching_ = false;
    ShowRecordOf(cave);
  }
}

void ReplaySession::ShowRecordOf(const Cave& cave) {
  // A failure, a warning or a new record still on screen is not replaced by this routine line.
  if (noticeStays_ && noticeMs_ > 0.0) return;
  // Verified before the lookup, because verifying may replace the record that is about to be
  // shown.
  VerifyRecord(recorder_.Current().recordSha, cave.level);
  const CaveRecords* record = records_.Find(recorder_.Current().recordSha, cave.level);
  if (record == nullptr) {
    ShowNotice("NO RECORD YET FOR CAVE " + CaveAndLevel(cave.caveIndex, cave.level),
               kRecordNoticeMs);
    return;
  }
  std::string text = "RECORD " + CaveAndLevel(cave.caveIndex, cave.level) + ":";
  if (record->hasBestScore) text += " SCORE " + std::to_string(record->bestScore.score);
  if (record->hasFewestTicks) text += "  " + std::to_string(record->fewestTicks.ticks) + " TICKS";
  ShowNotice(text, kRecordNoticeMs);
}

void ReplaySession::BeforeAdvance(Cave& cave) {
  if (watching_) {
    // The index moves on only in AfterAdvance after a real tick, so a call without a tick sets the
    // same input again. With 100 stored ticks, entries 0 .. 99 are played, and the next call hands
    // the hero over.
    if (watchedTick_ < watched_.ticks.size()) {
      cave.input = watched_.ticks[watchedTick_].input;
      cave.queuedInput = watched_.ticks[watchedTick_].queuedInput;
    } else {
      StopWatching();  // the watched replay is over: the player has the hero
    }
  }
  // Comes after the watched input is in place, so that the recorder sees the input the cave will
  // run with.
  recorder_.BeforeAdvance(cave);
}

void ReplaySession::AfterAdvance(const Cave& cave, bool ticked) {
  recorder_.AfterAdvance(cave, ticked);
  if (!ticked || !watching_) return;
  ++watchedTick_;
  // Updated only while watching, so points the player makes after taking over are not counted here
  // and stay in the score.
  watchedPoints_ = cave.score - scoreBeforeWatching_;
}

void ReplaySession::DebugEvent(ReplayEventKind kind, int cell) {
  recorder_.Event(kind, cell);
}

void ReplaySession::Quit(const Cave& cave) {
  if (recorder_.Active()) FinishAttempt(cave);
}

void ReplaySession::BeginTest(const std::string& setPath, const std::vector<uint8_t>& bytes) {
  StopWatching();
  testing_ = true;
  testSetName_ = BaseName(setPath);
  testSetSha_ = Sha256Hex(bytes.data(), bytes.size());
  testSetBytes_ = bytes;
}

void ReplaySession::EndTest(const Cave& cave) {
  // The attempt must be finished while testing_ is still true, since FinishAttempt chooses by it
  // which set's bytes are kept for the replay.
  if (recorder_.Active()) FinishAttempt(cave);
  testing_ = false;
}

void ReplaySession::FinishAttempt(const Cave& cave) {
  const Replay replay = recorder_.Finish(cave);
  lastAttempt_ = {true,          replay.caveIndex,   replay.level,   replay.recordSha, replay.kind,
                  replay.marked, replay.scoreBefore, replay.outcome, RecordsBeaten{}};
  const bool arcadeAttempt = replay.arcade && arcadeActive_;
  // Skipped or restarted before any move: nothing to keep, unless a run needs it in its chain.
  if (!arcadeAttempt && !HasPlayerInput(replay)) return;
  std::string name;
  const int64_t now = UnixMilliseconds();
  const int error = SaveReplayFile(replayFolder_, replay, now, &name);
  // Done before the write failure is handled, so that the run's chain, score and lives move on
  // even when the replay could not be saved.
  if (arcadeAttempt) FollowArcadeRun(replay, error == 0 ? name : std::string());
  if (error != 0) {
    TellFailure("replays", replayFolder_, error);
    return;
  }
  lastReplayName_ = name;
  const std::vector<uint8_t>& bytes = testing_ ? testSetBytes_ : setBytes_;
  // The set is kept under its hash so that ReplayChecksOut can find it after another set has been
  // loaded. A failure is reported, but the records are still taken.
  if (const int kept = KeepSetOfReplays(folder_, replay.setSha, bytes); kept != 0) {
    TellFailure("cave sets of replays", KeptSetPath(folder_, replay.setSha), kept);
  }
  lastAttempt_.beaten = TakeRecords(replay, name);
  // What a record, an arcade run's file or the run in play names stays, and so does the replay
  // just written.
  std::set<std::string> kept = records_.ReplayFiles();
  kept.merge(ReplaysNamedByRuns(replayFolder_));
  for (const RunAttempt& attempt : arcade_.attempts) kept.insert(attempt.replayFile);
  kept.insert(name);
  PruneReplays(replayFolder_, kReplaysKept, kept, now);
}

void ReplaySession::BeginArcadeRun(const std::string& runId, int64_t unixMs) {
  arcade_ = ArcadeRunProgress{};
  arcade_.runId = runId;
  arcade_.startedMs = unixMs;
  arcadeActive_ = true;
}

void ReplaySession::FollowArcadeRun(const Replay& replay, const std::string& fileName) {
  // A replay that could not be written stays in the chain by name only: the run cannot check
  // out, and its game over says so.
  arcade_.attempts.push_back(
      {fileName.empty() ? "unwritten.replay" : fileName, Sha256Hex(FormatReplay(replay))});
  arcade_.lastCave = replay.caveIndex;
  arcade_.lastLevel = replay.level;
  // The exit is asked first: an attempt that reached it counts as finished even when the player
  // quits the run at that moment.
  const ArcadeAttemptEnd end = replay.outcome.exitReached ? ArcadeAttemptEnd::Exit
                               : arcade_.quitting         ? ArcadeAttemptEnd::Quit
                                                          : ArcadeAttemptEnd::Lost;
  arcade_.run = ArcadeAfterAttempt(arcade_.run, end, replay.outcome.scoreGained);
}

ArcadeRunRecord ReplaySession::EndArcadeRun(const Cave& cave, bool quit) {
  // The order matters. The flag must be set before the last attempt is finished, so that it ends
  // as Quit and not as Lost, and arcadeActive_ is cleared only afterwards, or that attempt would
  // be missing from the chain and the score.
  arcade_.quitting = quit;
  if (recorder_.Active()) FinishAttempt(cave);
  arcadeActive_ = false;
  ArcadeRunRecord record;
  record.runId = arcade_.runId;
  record.date = RunDate(arcade_.startedMs);
  record.setName = setName_;
  record.setSha = setSha_;
  record.quit = quit;
  record.attempts = arcade_.attempts;
  record.summary.score = arcade_.run.score;
  record.summary.cavesFinished = arcade_.run.cavesFinished;
  record.summary.startCave = arcade_.startCave;
  record.summary.startLevel = arcade_.startLevel;
  record.summary.reachedCave = arcade_.lastCave;
  record.summary.reachedLevel = arcade_.lastLevel;
  return record;
}

RecordsBeaten ReplaySession::TakeRecords(const Replay& replay, const std::string& fileName) {
  VerifyRecord(replay.recordSha, replay.level);  // a record never shown may be hand-made
  const RecordsBeaten beaten = records_.Beats(replay);
  if (!beaten.Any()) return beaten;
  std::vector<std::string> reasons;
  // Checked only when a record would fall, so an ordinary attempt does not pay for it.
  if (!CheckReplay(replay, setBytes_, &reasons)) {
    Logger::Instance().Error("Replay \"%s\" does not check out (%s): no record taken",
                             fileName.c_str(), reasons.empty() ? "" : reasons[0].c_str());
    return RecordsBeaten{};
  }
  records_.Take(replay, fileName, beaten);
  SaveRecords();
  std::string text = "NEW RECORD " + CaveAndLevel(replay.caveIndex, replay.level) + "!";
  if (beaten.bestScore) text += " SCORE " + std::to_string(replay.outcome.scoreGained);
  if (beaten.fewestTicks) text += "  " + std::to_string(replay.outcome.ticks) + " TICKS";
  ShowNotice(text, kNewRecordNoticeMs);
  // Keeps the news on screen when the next cave starts within its five seconds, where ShowRecordOf
  // would otherwise write over it.
  noticeStays_ = true;
  return beaten;
}

bool ReplaySession::StartWatching(Cave& cave, bool ownBest) {
  if (!opened_) return false;
  const std::string recordSha = RecordShaOf(cave);
  const std::string where = CaveAndLevel(cave.caveIndex, cave.level);
  Replay replay;
  if (ownBest) {
    VerifyRecord(recordSha, cave.level);
    const CaveRecords* record = records_.Find(recordSha, cave.level);
    // Records go by the cave's own hash, so the best replay may come from another set that holds
    // the same cave. It is refused here because Watch starts the cave from the loaded set by the
    // replay's index.
    if (record == nullptr || !record->hasBestScore ||
        !ReadReplayFile(record->bestScore.replayFile, &replay) || replay.setSha != setSha_) {
      ShowNotice("NO REPLAY OF YOURS TO WATCH FOR CAVE " + where, kRecordNoticeMs);
      return false;
    }
  } else {
    // A stored solution is only a seed and moves, so a replay is built from it first. If that
    // fails, the player gets the same notice as when there is no solution.
    const StoredSolution* solution = FindSolution(solutions_, recordSha, cave.level);
    if (solution == nullptr ||
        !ReplayOfMoves(setBytes_, setName_, cave.caveIndex, cave.level, solution->seed,
                       solution->moves, ReplayKind::WatchSolution, &replay)) {
      ShowNotice(solutionsReadable_ ? "NO STORED SOLUTION FOR THIS CAVE" : "NO STORED SOLUTIONS",
                 kRecordNoticeMs);
      return false;
    }
  }
  return Watch(cave, std::move(replay),
               ownBest ? ReplayKind::WatchReplay : ReplayKind::WatchSolution,
               ownBest ? "WATCHING YOUR BEST REPLAY - ARROWS, D OR R TAKE OVER"
                       : "WATCHING THE STORED SOLUTION - ARROWS, D OR R TAKE OVER");
}

bool ReplaySession::Watch(Cave& cave, Replay replay, ReplayKind kind, const std::string& notice) {
  if (!opened_) return false;
  BeforeStart(cave);  // the attempt in progress ends here
  // The seed goes in after the old attempt is closed and right before the start, so that the cave
  // begins from the random state the replay names.
  GameRandom::Seed(replay.seed);
  if (!cave.StartCave(replay.caveIndex, replay.level)) return false;
  nextKind_ = kind;
  AfterStart(cave, replay.seed);
  watched_ = std::move(replay);
  watchedTick_ = 0;
  // Set after AfterStart, and the base score is read after BeforeStart has given back the points
  // of an earlier watching. AfterAdvance measures the new points from that base.
  watching_ = true;
  scoreBeforeWatching_ = cave.score;
  // The time only has to be above zero: PassTime does not count down while watching, and
  // StopWatching removes the text.
  ShowNotice(notice, 1e12);
  return true;
}

void ReplaySession::StopWatching() {
  // Without this return, a call while nothing is watched would wipe an unrelated notice. The
  // watched points are left alone here, because the attempt goes on and BeforeStart gives them
  // back.
  if (!watching_) return;
  watching_ = false;
  notice_.clear();
  noticeMs_ = 0.0;
}

// Replaces whatever is shown and makes the new text replaceable by a record line. Callers whose
// text must outlast a cave start set noticeStays_ afterwards.
void ReplaySession::ShowNotice(const std::string& text, double ms) {
  noticeStays_ = false;
  notice_ = text;
  noticeMs_ = ms;
}

void ReplaySession::ShowWarning(const std::string& text) {
  ShowNotice(text, kWarningNoticeMs);
  noticeStays_ = true;
}

void ReplaySession::PassTime(double deltaMs) {
  // Time stands still for a notice during watching. Otherwise a record line of 4000 ms is gone
  // after 250 frames of 16 ms.
  if (watching_ || noticeMs_ <= 0.0) return;
  noticeMs_ -= deltaMs;
  if (noticeMs_ <= 0.0) notice_.clear();
}
