// Recording, writing and checking attempts, keeping records and watching replays in the game.
#include "app/ReplaySession.h"

#include <cerrno>
#include <chrono>
#include <cstring>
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

constexpr double kRecordNoticeMs = 4000.0;
constexpr double kNewRecordNoticeMs = 5000.0;
constexpr double kWarningNoticeMs = 10000.0;
constexpr size_t kTextFileLimit = 64u << 20;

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
  setBytes_ = cave.caveSetData;
  setSha_ = Sha256Hex(setBytes_.data(), setBytes_.size());
  RemoveWriteLeftovers(replayFolder_);
  RemoveWriteLeftovers(folder_);

  setFolder_ = Utf8FromPath(set.parent_path());
  ReadSolutions();
  LoadRecords();
  opened_ = true;
}

void ReplaySession::ReadSolutions() {
  std::string text, error;
  solutionsReadable_ = ReadWholeFile(DataFile(folder_ + "/solutions.txt"), &text, kTextFileLimit) &&
                       ParseSolutions(text, &solutions_, &error);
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
    if (!ReadWholeFile(setFolder_ + "/" + letter + kSolutionFileEnding, &text, kTextFileLimit) ||
        !ParseSolutions(text, &found, &error)) {
      continue;
    }
    for (const StoredSolution& solution : found) solutions_.push_back(solution);
    solutionsReadable_ = true;
  }
}

void ReplaySession::LoadRecords() {
  std::string text, error;
  if (!ReadWholeFile(recordsPath_, &text, kTextFileLimit)) {
    if (errno == ENOENT) return;  // no records yet
    error = "unreadable";
  } else if (RecordBook::Parse(text, &records_, &error)) {
    return;
  }
  const std::string aside = MoveFileAside(recordsPath_);
  RebuildRecords();
  Logger::Instance().Error("Damaged records file \"records.txt\" (%s) moved to \"%s\"; %s",
                           error.c_str(), BaseName(aside).c_str(),
                           SaveRecords() ? "records rebuilt from the replays"
                                         : "the rebuilt records could not be written");
}

void ReplaySession::RebuildRecords() {
  records_ = RecordBook{};
  for (const std::string& name : ReplayFileNames(replayFolder_)) {
    std::string text, error;
    Replay replay;
    if (!ReadWholeFile(replayFolder_ + "/" + name, &text, kTextFileLimit) ||
        !ParseReplay(text, &replay, &error)) {
      continue;
    }
    const RecordsBeaten beaten = records_.Beats(replay);
    if (beaten.Any() && ReplayChecksOut(replay)) records_.Take(replay, name, beaten);
  }
}

bool ReplaySession::SaveRecords() {
  const int error = WriteFileSafely(recordsPath_, records_.Format(), SafeWrite::Replace);
  if (error != 0 && !writeFailureLogged_) {
    writeFailureLogged_ = true;
    Logger::Instance().Error("Unable to write \"records.txt\": %s", std::strerror(error));
  }
  return error == 0;
}

bool ReplaySession::ReplayChecksOut(const Replay& replay) const {
  std::vector<std::string> reasons;
  if (replay.setSha == setSha_) return CheckReplay(replay, setBytes_, &reasons);
  // A replay of another set checks out against that set, if it is here and unchanged.
  std::string text;
  if (!(!replay.setPath.empty() && ReadWholeFile(replay.setPath, &text, kTextFileLimit)) &&
      !ReadWholeFile(folder_ + "/" + replay.setName, &text, kTextFileLimit)) {
    return false;
  }
  return CheckReplay(replay, std::vector<uint8_t>(text.begin(), text.end()), &reasons);
}

std::string ReplaySession::RecordShaOf(const Cave& cave) const {
  return RecordSha(setBytes_, cave.caveIndex);
}

uint32_t ReplaySession::BeforeStart(Cave& cave) {
  if (recorder_.Active()) FinishAttempt(cave);
  GiveBackWatchedPoints(cave);
  return GameRandom::State();
}

// The watched attempt's replay and hash keep the points it made while it runs; once it is
// over they leave the run's score, which goes on from where the watching began.
void ReplaySession::GiveBackWatchedPoints(Cave& cave) {
  cave.score -= watchedPoints_;
  watchedPoints_ = 0;
}

void ReplaySession::AfterStart(const Cave& cave, uint32_t seedBeforeStart) {
  if (!opened_) return;
  if (testing_) {
    recorder_.Begin(cave, seedBeforeStart, testSetName_, testSetSha_, ReplayKind::Test);
    return;
  }
  const ReplayKind kind = nextKind_;
  nextKind_ = ReplayKind::Play;
  recorder_.Begin(cave, seedBeforeStart, setName_, setSha_, kind);
  recorder_.SetSetPath(setPath_);
  if (kind == ReplayKind::Play) {
    watching_ = false;
    ShowRecordOf(cave);
  }
}

void ReplaySession::ShowRecordOf(const Cave& cave) {
  if (announcingRecord_ && noticeMs_ > 0.0) return;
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
    if (watchedTick_ < watched_.ticks.size()) {
      cave.input = watched_.ticks[watchedTick_].input;
      cave.queuedInput = watched_.ticks[watchedTick_].queuedInput;
    } else {
      StopWatching();  // the watched replay is over: the player has the hero
    }
  }
  recorder_.BeforeAdvance(cave);
}

void ReplaySession::AfterAdvance(const Cave& cave, bool ticked) {
  recorder_.AfterAdvance(cave, ticked);
  if (!ticked || !watching_) return;
  ++watchedTick_;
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
}

void ReplaySession::EndTest(const Cave& cave) {
  if (recorder_.Active()) FinishAttempt(cave);
  testing_ = false;
}

void ReplaySession::FinishAttempt(const Cave& cave) {
  const Replay replay = recorder_.Finish(cave);
  lastAttempt_ = {true,          replay.caveIndex,   replay.level,   replay.recordSha, replay.kind,
                  replay.marked, replay.scoreBefore, replay.outcome, RecordsBeaten{}};
  if (!HasPlayerInput(replay)) return;  // skipped or restarted before any move: nothing to keep
  std::string name;
  const int error = SaveReplayFile(replayFolder_, replay, UnixMilliseconds(), &name);
  if (error != 0) {
    if (!writeFailureLogged_) {
      writeFailureLogged_ = true;
      Logger::Instance().Error("Unable to write a replay into \"replays\": %s",
                               std::strerror(error));
    }
    return;
  }
  lastReplayName_ = name;
  lastAttempt_.beaten = TakeRecords(replay, name);
  // What a record or an arcade run's file names stays.
  std::set<std::string> kept = records_.ReplayFiles();
  kept.merge(ReplaysNamedByRuns(replayFolder_));
  PruneReplays(replayFolder_, kReplaysKept, kept);
}

RecordsBeaten ReplaySession::TakeRecords(const Replay& replay, const std::string& fileName) {
  const RecordsBeaten beaten = records_.Beats(replay);
  if (!beaten.Any()) return beaten;
  std::vector<std::string> reasons;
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
  announcingRecord_ = true;
  return beaten;
}

bool ReplaySession::StartWatching(Cave& cave, bool ownBest) {
  if (!opened_) return false;
  const std::string recordSha = RecordShaOf(cave);
  const std::string where = CaveAndLevel(cave.caveIndex, cave.level);
  Replay replay;
  if (ownBest) {
    const CaveRecords* record = records_.Find(recordSha, cave.level);
    std::string text, error;
    if (record == nullptr || !record->hasBestScore ||
        !ReadWholeFile(replayFolder_ + "/" + record->bestScore.replayFile, &text, kTextFileLimit) ||
        !ParseReplay(text, &replay, &error) || replay.setSha != setSha_) {
      ShowNotice("NO REPLAY OF YOURS TO WATCH FOR CAVE " + where, kRecordNoticeMs);
      return false;
    }
  } else {
    const StoredSolution* solution = FindSolution(solutions_, recordSha, cave.level);
    if (solution == nullptr ||
        !ReplayOfMoves(setBytes_, setName_, cave.caveIndex, cave.level, solution->seed,
                       solution->moves, ReplayKind::WatchSolution, &replay)) {
      ShowNotice(solutionsReadable_ ? "NO STORED SOLUTION FOR THIS CAVE" : "NO STORED SOLUTIONS",
                 kRecordNoticeMs);
      return false;
    }
  }
  BeforeStart(cave);  // the attempt in progress ends here
  GameRandom::Seed(replay.seed);
  if (!cave.StartCave(replay.caveIndex, replay.level)) return false;
  nextKind_ = ownBest ? ReplayKind::WatchReplay : ReplayKind::WatchSolution;
  AfterStart(cave, replay.seed);
  watched_ = std::move(replay);
  watchedTick_ = 0;
  watching_ = true;
  scoreBeforeWatching_ = cave.score;
  ShowNotice(ownBest ? "WATCHING YOUR BEST REPLAY - ARROWS, D OR R TAKE OVER"
                     : "WATCHING THE STORED SOLUTION - ARROWS, D OR R TAKE OVER",
             1e12);
  return true;
}

void ReplaySession::StopWatching() {
  if (!watching_) return;
  watching_ = false;
  notice_.clear();
  noticeMs_ = 0.0;
}

void ReplaySession::ShowNotice(const std::string& text, double ms) {
  announcingRecord_ = false;
  notice_ = text;
  noticeMs_ = ms;
}

void ReplaySession::ShowWarning(const std::string& text) {
  ShowNotice(text, kWarningNoticeMs);
  announcingRecord_ = true;
}

void ReplaySession::PassTime(double deltaMs) {
  if (watching_ || noticeMs_ <= 0.0) return;
  noticeMs_ -= deltaMs;
  if (noticeMs_ <= 0.0) notice_.clear();
}
