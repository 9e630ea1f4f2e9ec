// Replays and records through the game's own input path: keys into the frame's control steps
// at several frame rates, with slow motion and step mode, every attempt written to replays/ and
// checked by the recording's own replayer and by gravlox-tool; records kept, beaten, refused
// for marked and watched attempts, and rebuilt when records.txt is damaged; D and Shift+D.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameControl.h"
#include "app/ReplaySession.h"
#include "platform/core/GameRandom.h"
#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"
#include "platform/input/ActionInput.h"
#include "replay/ArcadeRun.h"
#include "replay/HighScores.h"
#include "replay/ReplayFolder.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestMounts.h"

namespace {

std::vector<std::string> loggedErrors;
void KeepErrors(char mark, const char* message) {
  if (mark == '!') loggedErrors.push_back(message);
}

std::string ReadText(const std::string& path) {
  std::string text;
  EXPECT_TRUE(ReadWholeFile(path, &text, 1u << 26)) << path;
  return text;
}

std::vector<StoredSolution> Solutions() {
  std::vector<StoredSolution> solutions;
  std::string error;
  EXPECT_TRUE(ParseSolutions(ReadText(GRAVLOX_CAVE_SOLUTIONS), &solutions, &error)) << error;
  return solutions;
}

struct PlayStyle {
  double frameMs = 16.7;
  bool slowMotion = false;
  bool stepMode = false;  // Q off, W pressed now and then
};

class ReplaySessionTest : public testing::Test {
 protected:
  void SetUp() override {
    loggedErrors.clear();
    Logger::SetSink(KeepErrors);
    std::filesystem::copy_file(GRAVLOX_CAVE_SOLUTIONS, folder.Path() + "/solutions.txt");
    std::filesystem::copy_file(GRAVLOX_CAVE_SET, folder.Path() + "/gravlox1_real.cav");
    ASSERT_TRUE(cave.LoadCaveSet(GRAVLOX_CAVE_SET));
    set = cave.caveSetData;
  }
  void TearDown() override { Logger::SetSink(nullptr); }

  // Starts the run as the game does: seed, the first cave, then the replays.
  void StartRun(uint32_t seed = 4242) {
    GameRandom::Seed(seed);
    const uint32_t before = GameRandom::State();
    ASSERT_TRUE(cave.StartCave(0, 0));
    session.Open(folder.Path(), "gravlox1_real.cav", cave);
    control.replays = &session;
    session.AfterStart(cave, before);
  }

  // Starts A/1 afresh from the generator state `seed`, as R does.
  void RestartA(uint32_t seed) {
    session.BeforeStart(cave);  // the attempt in progress ends
    GameRandom::Seed(seed);
    ASSERT_TRUE(cave.StartCave(0, 0));
    session.AfterStart(cave, seed);
  }

  void Frame(double deltaMs) {
    const PlayCommands commands = control.ReadActions(actions, cave, camera, syncro, timing, -1);
    control.RunTicks(commands, cave, control.PlayTime(deltaMs));
    control.ApplyCaveChoice(commands, cave);
    GameControl::ApplyCaveProgression(cave, &session);
    session.PassTime(deltaMs);
  }

  void Press(int key, double deltaMs = 16.7) {
    keyDown[key] = 1;
    Frame(deltaMs);
  }

  // Holds the keys of each move until the cave has ticked once more, as a player would.
  // Returns false when the cave changed (the exit was reached) before the moves ran out.
  bool PlayMoves(const std::string& moves, const PlayStyle& style) {
    if (style.slowMotion) Press(VirtualKey::Letter('E'), style.frameMs);
    if (style.stepMode) Press(VirtualKey::Letter('Q'), style.frameMs);
    bool sameCave = true;
    for (size_t i = 0; i < moves.size() && sameCave; ++i) {
      const char move = moves[i];
      keyDown[VirtualKey::Up] = move == 'U' || move == 'u';
      keyDown[VirtualKey::Right] = move == 'R' || move == 'r';
      keyDown[VirtualKey::Down] = move == 'D' || move == 'd';
      keyDown[VirtualKey::Left] = move == 'L' || move == 'l';
      keyDown[VirtualKey::Space] = move >= 'a' && move <= 'z';
      const int ticks = cave.ticksPlayed;
      const int caveIndex = cave.caveIndex;
      for (int frame = 0; cave.ticksPlayed == ticks && frame < 100000; ++frame) {
        if (style.stepMode && frame % 3 == 2) keyDown[VirtualKey::Letter('W')] = 1;
        Frame(style.frameMs);
        if (cave.caveIndex != caveIndex || cave.ticksPlayed < ticks) {
          sameCave = false;
          break;
        }
      }
    }
    for (int key : {VirtualKey::Up, VirtualKey::Right, VirtualKey::Down, VirtualKey::Left,
                    VirtualKey::Space}) {
      keyDown[key] = 0;
    }
    if (style.slowMotion) Press(VirtualKey::Letter('E'), style.frameMs);
    if (style.stepMode) Press(VirtualKey::Letter('Q'), style.frameMs);
    return sameCave;
  }

  std::vector<Replay> Replays() {
    std::vector<Replay> replays;
    for (const std::string& name : ReplayFileNames(folder.Path() + "/replays")) {
      Replay replay;
      std::string error;
      EXPECT_TRUE(ParseReplay(ReadText(folder.Path() + "/replays/" + name), &replay, &error))
          << name << ": " << error;
      replays.push_back(replay);
    }
    return replays;
  }

  void ExpectEveryReplayChecksOut() {
    for (const Replay& replay : Replays()) {
      std::vector<std::string> reasons;
      EXPECT_TRUE(CheckReplay(replay, set, &reasons))
          << ReplayStatusLine(replay, false) << testing::PrintToString(reasons);
    }
  }

  std::string RecordShaOf(int caveIndex) {
    const std::vector<uint8_t> bytes = cave.CaveRecordBytes(caveIndex);
    return Sha256Hex(bytes.data(), bytes.size());
  }
  std::string RecordShaOfA() { return RecordShaOf(0); }

  ScratchFolder folder;
  std::vector<uint8_t> set;
  Cave cave;
  ReplaySession session;
  GameControl control;
  Camera camera;
  FrameTiming timing;
  int32_t syncro = 1;
  uint8_t keyDown[256] = {};
  ActionInput actions{keyDown};
};

TEST_F(ReplaySessionTest, KeysAtEveryFrameRateGiveReplaysThatCheckOutAndReachTheExit) {
  const StoredSolution solution = Solutions().at(0);  // A/1
  const std::string& moves = solution.moves;
  const std::vector<PlayStyle> styles = {{16.7, false, false}, {4.0, false, false},
                                         {41.0, false, false}, {250.0, false, false},
                                         {16.7, true, false},  {33.0, false, true}};
  StartRun();
  for (const PlayStyle& style : styles) {
    RestartA(solution.seed);  // from the state the solution was found from
    EXPECT_FALSE(PlayMoves(moves, style)) << style.frameMs << " ms: the exit was not reached";
    EXPECT_EQ(cave.caveIndex, 1) << "B follows A";
  }
  session.Quit(cave);
  const std::vector<Replay> replays = Replays();
  // Each exit; the attempts the restarts ended and the caves after the exits had no move.
  ASSERT_EQ(replays.size(), styles.size());
  int finished = 0;
  for (const Replay& replay : replays) finished += replay.outcome.exitReached;
  EXPECT_EQ(finished, static_cast<int>(styles.size()));
  ExpectEveryReplayChecksOut();
  EXPECT_TRUE(loggedErrors.empty()) << loggedErrors.front();
  // No temporary file is left, and the one record is the first finished attempt.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/replays")) {
    EXPECT_FALSE(IsSafeWriteLeftover(entry.path().filename().string()));
  }
  const CaveRecords* record = session.Records().Find(RecordShaOfA(), 0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->fewestTicks.ticks, static_cast<int>(moves.size()));
}

TEST_F(ReplaySessionTest, RecordsAreKeptBeatenAndRefusedForMarkedAndWatchedAttempts) {
  const std::string moves = Solutions().at(0).moves;
  const std::string slower = moves.substr(0, 30) + "..........." + moves.substr(30);
  StartRun(Solutions().at(0).seed);
  EXPECT_EQ(session.Notice(), "NO RECORD YET FOR CAVE A/1");

  // A watched solution reaches the exit but takes no record.
  Press(VirtualKey::Letter('D'));
  EXPECT_TRUE(session.Watching());
  EXPECT_NE(session.Notice().find("WATCHING THE STORED SOLUTION"), std::string::npos);
  for (int frame = 0; frame < 20000 && cave.caveIndex == 0; ++frame) Frame(16.7);
  EXPECT_EQ(cave.caveIndex, 1) << "the watched solution did not reach the exit";
  EXPECT_FALSE(session.Watching());
  EXPECT_EQ(session.Records().Find(RecordShaOfA(), 0), nullptr);

  // A marked attempt (the exit key) takes none either.
  RestartA(Solutions().at(0).seed);
  Press(VirtualKey::Letter('Z'));
  EXPECT_EQ(session.Records().Find(RecordShaOfA(), 0), nullptr);

  // The first finished attempt sets both records; an equal one keeps them.
  RestartA(Solutions().at(0).seed);
  EXPECT_FALSE(PlayMoves(slower, {}));
  const CaveRecords* record = session.Records().Find(RecordShaOfA(), 0);
  ASSERT_NE(record, nullptr);
  const CaveRecords first = *record;
  EXPECT_EQ(first.fewestTicks.ticks, static_cast<int>(slower.size()));
  EXPECT_NE(session.Notice().find("NEW RECORD A/1!"), std::string::npos) << session.Notice();
  RestartA(Solutions().at(0).seed);
  EXPECT_FALSE(PlayMoves(slower, {}));
  EXPECT_EQ(*session.Records().Find(RecordShaOfA(), 0), first) << "an equal attempt beat it";

  // A faster one beats the fewest ticks; the score, equal, stays with the first.
  RestartA(Solutions().at(0).seed);
  EXPECT_FALSE(PlayMoves(moves, {}));
  const CaveRecords beaten = *session.Records().Find(RecordShaOfA(), 0);
  EXPECT_EQ(beaten.fewestTicks.ticks, static_cast<int>(moves.size()));
  EXPECT_EQ(beaten.bestScore, first.bestScore);
  EXPECT_NE(beaten.fewestTicks.replayFile, first.fewestTicks.replayFile);

  // records.txt says the same, and every replay it names is there and checks out.
  RecordBook onDisk;
  std::string error;
  ASSERT_TRUE(RecordBook::Parse(ReadText(folder.Path() + "/records.txt"), &onDisk, &error))
      << error;
  EXPECT_EQ(onDisk, session.Records());
  ExpectEveryReplayChecksOut();

  // Shift+D watches the best-score replay: the cave restarts from its seed.
  RestartA(12345);
  keyDown[VirtualKey::Shift] = 1;
  Press(VirtualKey::Letter('D'));
  keyDown[VirtualKey::Shift] = 0;
  EXPECT_TRUE(session.Watching());
  EXPECT_NE(session.Notice().find("WATCHING YOUR BEST REPLAY"), std::string::npos);
  // An arrow key takes over.
  for (int frame = 0; frame < 400; ++frame) Frame(16.7);
  keyDown[VirtualKey::Left] = 1;
  Frame(16.7);
  keyDown[VirtualKey::Left] = 0;
  EXPECT_FALSE(session.Watching());
  session.Quit(cave);
  int watchedSolutions = 0, watchedReplays = 0;
  for (const Replay& replay : Replays()) {
    watchedSolutions += replay.kind == ReplayKind::WatchSolution;
    watchedReplays += replay.kind == ReplayKind::WatchReplay;
  }
  EXPECT_EQ(watchedSolutions, 1);
  EXPECT_EQ(watchedReplays, 1);
  ExpectEveryReplayChecksOut();
  EXPECT_TRUE(loggedErrors.empty()) << loggedErrors.front();
}

// The editor's test play: an attempt that reaches the exit on the set the editor wrote is kept
// as a replay of kind "test" naming that set, and takes no record; plays after it are on the
// game's set again.
TEST_F(ReplaySessionTest, ATestPlayIsKeptAsATestAndNeverBecomesARecord) {
  const StoredSolution solution = Solutions().at(0);  // A/1
  StartRun(solution.seed);
  session.BeginTest("caves/test-0123.cav", set);
  RestartA(solution.seed);
  EXPECT_FALSE(PlayMoves(solution.moves, {}));  // the exit was reached
  session.EndTest(cave);
  EXPECT_EQ(session.Records().Find(RecordShaOfA(), 0), nullptr);
  RestartA(solution.seed);
  session.Quit(cave);
  // (The exit started cave B here, still a test; the game ends the test at the exit instead.)
  int testsOfA = 0;
  for (const Replay& replay : Replays()) {
    if (replay.kind != ReplayKind::Test) {
      EXPECT_EQ(replay.setName, "gravlox1_real.cav");
      continue;
    }
    EXPECT_EQ(replay.setName, "test-0123.cav");
    if (replay.caveIndex != 0) continue;
    ++testsOfA;
    EXPECT_EQ(replay.ticks.size(), solution.moves.size());
    EXPECT_TRUE(replay.outcome.exitReached);
  }
  EXPECT_EQ(testsOfA, 1);
}

// A set the cave editor wrote, without the game's solutions: D plays what "Solvable?" kept
// beside the set, for the record it was found on, and nothing for an older edit's record.
TEST_F(ReplaySessionTest, DPlaysTheSolutionsTheEditorKeptBesideItsSet) {
  const StoredSolution a = Solutions().at(0);
  std::filesystem::remove(folder.Path() + "/solutions.txt");
  const std::string setFolder = folder.Path() + "/caves/mine";
  std::filesystem::create_directories(setFolder);
  std::filesystem::copy_file(GRAVLOX_CAVE_SET, setFolder + "/my-caves.cav");
  StoredSolution olderEdit = a;
  olderEdit.level = 1;
  olderEdit.recordSha = std::string(64, 'f');
  ASSERT_EQ(WriteFileSafely(setFolder + "/A" + kSolutionFileEnding,
                            FormatSolution(a) + FormatSolution(olderEdit), SafeWrite::Replace),
            0);
  GameRandom::Seed(a.seed);
  const uint32_t before = GameRandom::State();
  ASSERT_TRUE(cave.StartCave(0, 0));
  session.Open(folder.Path(), setFolder + "/my-caves.cav", cave);
  control.replays = &session;
  session.AfterStart(cave, before);

  Press(VirtualKey::Letter('D'));
  EXPECT_TRUE(session.Watching());
  for (int frame = 0; frame < 20000 && cave.caveIndex == 0; ++frame) Frame(16.7);
  EXPECT_EQ(cave.caveIndex, 1) << "the kept solution did not reach the exit";
  Press(VirtualKey::Letter('D'));  // B/1: no solution kept for it
  EXPECT_FALSE(session.Watching());
  EXPECT_EQ(session.Notice(), "NO STORED SOLUTION FOR THIS CAVE");
  GameControl::StartCave(cave, 0, 1, &session);  // A/2: the line is for another record
  Press(VirtualKey::Letter('D'));
  EXPECT_FALSE(session.Watching());
}

// Watching is not playing: a watched solution leaves the run's score where it was, and after
// the arrows take over only the points made from then on count.
TEST_F(ReplaySessionTest, WatchingLeavesTheRunsScoreAndATakeOverCountsFromThen) {
  const std::vector<StoredSolution> solutions = Solutions();
  const StoredSolution& a = solutions.at(0);
  StartRun(a.seed);
  ASSERT_FALSE(PlayMoves(a.moves, {}));  // the player's own A/1
  ASSERT_EQ(cave.caveIndex, 1);
  const int32_t own = cave.score;
  ASSERT_GT(own, 0);

  Press(VirtualKey::Letter('D'));  // B/1 watched to its exit
  ASSERT_TRUE(session.Watching());
  for (int frame = 0; frame < 40000 && cave.caveIndex == 1; ++frame) Frame(16.7);
  ASSERT_EQ(cave.caveIndex, 2) << "the watched solution did not reach the exit";
  EXPECT_EQ(cave.score, own);

  Press(VirtualKey::Letter('D'));  // C/1, taken over once it has collected something
  ASSERT_TRUE(session.Watching());
  for (int frame = 0; frame < 40000 && cave.score == own; ++frame) Frame(16.7);
  const int32_t watched = cave.score - own;
  ASSERT_GT(watched, 0);
  const StoredSolution* c = FindSolution(solutions, RecordShaOf(2), 0);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(PlayMoves(c->moves.substr(static_cast<size_t>(cave.ticksPlayed)), {}));
  EXPECT_FALSE(session.Watching());
  ASSERT_EQ(cave.caveIndex, 3);
  int32_t gainedInC = -1;
  for (const Replay& replay : Replays()) {
    if (replay.caveIndex == 2 && replay.kind == ReplayKind::WatchSolution) {
      gainedInC = replay.outcome.scoreGained;
    }
  }
  EXPECT_GT(gainedInC, watched);
  EXPECT_EQ(cave.score, own + gainedInC - watched);
  ExpectEveryReplayChecksOut();
}

// Skipping through caves, or letting one run without touching a key, leaves no replay; one
// move, or a debug key, is an attempt worth keeping.
TEST_F(ReplaySessionTest, AnAttemptWithoutAnyRequestWritesNoReplay) {
  StartRun();
  for (int skip = 0; skip < 4; ++skip) Press(VirtualKey::Letter('S'));
  for (int frame = 0; frame < 12; ++frame) Frame(200.0);  // ticks, but no key
  ASSERT_GT(cave.ticksPlayed, 5);
  Press(VirtualKey::Letter('R'));
  Press(VirtualKey::Letter('S'));
  EXPECT_TRUE(Replays().empty());

  EXPECT_TRUE(PlayMoves("..R", {}));  // one move, after two idle ticks
  Press(VirtualKey::Letter('S'));
  Press(VirtualKey::Insert);  // the debug key marks the attempt
  Press(VirtualKey::Letter('S'));
  Press(VirtualKey::Letter('S'));
  session.Quit(cave);
  const std::vector<Replay> replays = Replays();
  ASSERT_EQ(replays.size(), 2u);
  const Replay& moved = replays[0].marked ? replays[1] : replays[0];
  EXPECT_FALSE(moved.marked);
  EXPECT_EQ(moved.ticks.size(), 3u);
  EXPECT_NE(replays[0].marked, replays[1].marked);
  ExpectEveryReplayChecksOut();
}

TEST_F(ReplaySessionTest, ADamagedRecordsFileIsKeptAsideAndRebuiltFromTheReplays) {
  StartRun(Solutions().at(0).seed);
  EXPECT_FALSE(PlayMoves(Solutions().at(0).moves, {}));
  session.Quit(cave);
  const RecordBook made = session.Records();
  ASSERT_NE(made.Find(RecordShaOfA(), 0), nullptr);

  for (const std::string& garbage : {std::string("garbage\n"), std::string("\x01\x02", 2),
                                     std::string("gravlox-records 1\nbest-score 12 1\nend\n")}) {
    ASSERT_EQ(WriteFileSafely(folder.Path() + "/records.txt", garbage, SafeWrite::Replace), 0);
    loggedErrors.clear();
    ReplaySession again;
    again.Open(folder.Path(), "gravlox1_real.cav", cave);
    EXPECT_EQ(again.Records(), made);
    ASSERT_EQ(loggedErrors.size(), 1u);
    EXPECT_NE(loggedErrors[0].find("kept as \"records.txt.damaged."), std::string::npos)
        << loggedErrors[0];
  }
  EXPECT_EQ(ReadText(folder.Path() + "/records.txt.damaged.1"), "garbage\n");
  EXPECT_EQ(ReadText(folder.Path() + "/records.txt.damaged.2"), std::string("\x01\x02", 2));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/records.txt.damaged.3"));
  RecordBook onDisk;
  std::string error;
  EXPECT_TRUE(RecordBook::Parse(ReadText(folder.Path() + "/records.txt"), &onDisk, &error));
  EXPECT_EQ(onDisk, made);
}

TEST_F(ReplaySessionTest, AnUnwritableReplaysFolderIsToldOnceOnTheHudAndTheGamePlaysOn) {
  ASSERT_EQ(WriteFileSafely(folder.Path() + "/replays", "not a folder", SafeWrite::Replace), 0);
  StartRun();
  EXPECT_TRUE(PlayMoves("R", {}));
  Press(VirtualKey::Letter('R'));
  EXPECT_EQ(session.Notice(), "replays are not being saved: not a directory");
  for (int attempt = 0; attempt < 3; ++attempt) Press(VirtualKey::Letter('R'));
  RestartA(Solutions().at(0).seed);
  EXPECT_FALSE(PlayMoves(Solutions().at(0).moves, {}));
  EXPECT_EQ(cave.caveIndex, 1);
  session.Quit(cave);
  ASSERT_EQ(loggedErrors.size(), 1u);
  EXPECT_NE(loggedErrors[0].find("Unable to write"), std::string::npos);
  EXPECT_NE(loggedErrors[0].find("replays are not being saved: not a directory"),
            std::string::npos);
}

// As root, a full file system and a read-only one are real: the replays written before stay,
// and the player is told on the HUD.
class ReplaySessionMountTest : public ReplaySessionTest {
 protected:
  // Plays a move on A/1 in `player` and restarts: one replay. Then `spoil` makes the folder
  // unwritable and the next attempt must fail with `notice`.
  // `spoil` returns why it could not, or "".
  void ExpectToldAndNothingLost(const std::string& player,
                                const std::function<std::string()>& spoil,
                                const std::string& notice) {
    std::filesystem::copy_file(GRAVLOX_CAVE_SOLUTIONS, player + "/solutions.txt");
    std::filesystem::copy_file(GRAVLOX_CAVE_SET, player + "/gravlox1_real.cav");
    GameRandom::Seed(4242);
    ASSERT_TRUE(cave.StartCave(0, 0));
    session.Open(player, "gravlox1_real.cav", cave);
    control.replays = &session;
    session.AfterStart(cave, 4242);
    EXPECT_TRUE(PlayMoves("R", {}));
    RestartA(4242);
    const std::vector<std::string> before = ReplayFileNames(player + "/replays");
    ASSERT_EQ(before.size(), 1u);
    if (const std::string skipped = spoil(); !skipped.empty()) GTEST_SKIP() << skipped;
    loggedErrors.clear();
    EXPECT_TRUE(PlayMoves("R", {}));
    RestartA(4242);
    EXPECT_EQ(session.Notice(), notice);
    EXPECT_EQ(ReplayFileNames(player + "/replays"), before);
    ASSERT_EQ(loggedErrors.size(), 1u) << testing::PrintToString(loggedErrors);
  }
  ScratchFolder mountPoint;
  std::optional<TestMount> mounted;
};

TEST_F(ReplaySessionMountTest, AFullDiskIsToldAndLosesNothingWritten) {
  mounted.emplace(TestMount::SmallTmpfs(mountPoint.Path(), "256k"));
  if (!mounted->Skipped().empty()) GTEST_SKIP() << mounted->Skipped();
  ExpectToldAndNothingLost(
      mountPoint.Path(),
      [&] {
        std::ofstream filler(mountPoint.Path() + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {
        }
        return std::string();
      },
      "replays are not being saved: no space left on device");
}

TEST_F(ReplaySessionMountTest, AReadOnlyFolderIsToldAndLosesNothingWritten) {
  ExpectToldAndNothingLost(
      mountPoint.Path(),
      [&] {
        mounted.emplace(TestMount::ReadOnly(mountPoint.Path()));
        return mounted->Skipped();
      },
      "replays are not being saved: read-only file system");
}

// A hand-made records.txt that claims more than its replay reaches is not shown: the record is
// checked against its replay when it is first shown and taken again from the replays.
TEST_F(ReplaySessionTest, ARecordItsReplayDoesNotBearOutIsNeverShown) {
  StartRun(Solutions().at(0).seed);
  EXPECT_FALSE(PlayMoves(Solutions().at(0).moves, {}));
  session.Quit(cave);
  const CaveRecords real = *session.Records().Find(RecordShaOfA(), 0);
  std::string text = ReadText(folder.Path() + "/records.txt");
  const std::string score = " " + std::to_string(real.bestScore.score) + " ";
  const size_t at = text.find("best-score " + RecordShaOfA() + " 1" + score);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(text.find(score, at), score.size(), " 999999 ");
  ASSERT_EQ(WriteFileSafely(folder.Path() + "/records.txt", text, SafeWrite::Replace), 0);

  loggedErrors.clear();
  ReplaySession again;
  GameRandom::Seed(7);
  ASSERT_TRUE(cave.StartCave(0, 0));
  again.Open(folder.Path(), "gravlox1_real.cav", cave);
  EXPECT_TRUE(loggedErrors.empty()) << "checked when shown, not all at start-up";
  again.AfterStart(cave, 7);
  EXPECT_EQ(again.Notice(), "RECORD A/1: SCORE " + std::to_string(real.bestScore.score) + "  " +
                                std::to_string(real.fewestTicks.ticks) + " TICKS");
  EXPECT_EQ(*again.Records().Find(RecordShaOfA(), 0), real);
  ASSERT_EQ(loggedErrors.size(), 1u);
  EXPECT_NE(loggedErrors[0].find("not borne out"), std::string::npos) << loggedErrors[0];
  EXPECT_EQ(ReadText(folder.Path() + "/records.txt").find("999999"), std::string::npos);
}

// The game killed at any moment while it rebuilds a damaged records.txt: records.txt is still
// there (damaged or rebuilt, never gone), its bytes are kept once, and the next start rebuilds.
TEST_F(ReplaySessionTest, AnInterruptedRebuildOfTheRecordsLosesNothing) {
  StartRun(Solutions().at(0).seed);
  EXPECT_FALSE(PlayMoves(Solutions().at(0).moves, {}));
  session.Quit(cave);
  const RecordBook made = session.Records();
  const std::string records = folder.Path() + "/records.txt";
  for (int round = 0; round < 10; ++round) {
    ASSERT_EQ(WriteFileSafely(records, "damaged\n", SafeWrite::Replace), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Logger::SetSink(KeepErrors);
      ReplaySession rebuilding;
      rebuilding.Open(folder.Path(), "gravlox1_real.cav", cave);
      _exit(0);
    }
    usleep(static_cast<useconds_t>(round * 700));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string left = ReadText(records);
    RecordBook onDisk;
    std::string error;
    EXPECT_TRUE(left == "damaged\n" || RecordBook::Parse(left, &onDisk, &error)) << left;
  }
  ReplaySession after;
  after.Open(folder.Path(), "gravlox1_real.cav", cave);
  EXPECT_EQ(after.Records(), made);
  int copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    copies += entry.path().filename().string().rfind("records.txt.damaged.", 0) == 0;
  }
  EXPECT_EQ(copies, 1) << "the same damaged bytes are kept once";
}

// Every set a replay was played on is kept by its content: the set file changing under the
// replays (as the editor's save changes my-caves.cav) leaves every earlier replay checkable.
TEST_F(ReplaySessionTest, ReplaysCheckOutAfterTheirSetFileChanges) {
  StartRun(Solutions().at(0).seed);
  EXPECT_FALSE(PlayMoves(Solutions().at(0).moves, {}));
  session.Quit(cave);
  const std::string setSha = Sha256Hex(set.data(), set.size());
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/caves/sets/" + setSha + ".cav"));
  std::vector<uint8_t> changed = set;
  ASSERT_FALSE(changed.empty());
  changed[changed.size() - 1] ^= 0x01;  // another set under the same name
  ASSERT_EQ(WriteFileSafely(folder.Path() + "/gravlox1_real.cav",
                            std::string(changed.begin(), changed.end()), SafeWrite::Replace),
            0);
  const std::string tool = std::string("'") + GRAVLOX_TOOL_PATH + "' replay-check ";
  for (const std::string& name : ReplayFileNames(folder.Path() + "/replays")) {
    const CommandRun run = RunCommand(tool + Quoted(folder.Path() + "/replays/" + name) + " 2>&1");
    EXPECT_EQ(run.status, 0) << name << ": " << run.output;
  }
  // A kept set no replay names any more goes at the next start.
  std::filesystem::remove_all(folder.Path() + "/replays");
  ReplaySession later;
  later.Open(folder.Path(), "gravlox1_real.cav", cave);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/caves/sets/" + setSha + ".cav"));
}

TEST_F(ReplaySessionTest, WithoutSolutionsDIsOffWithOneLogLineAndANotice) {
  std::filesystem::remove(folder.Path() + "/solutions.txt");
  StartRun();
  ASSERT_EQ(loggedErrors.size(), 1u);
  EXPECT_NE(loggedErrors[0].find("solutions.txt"), std::string::npos);
  Press(VirtualKey::Letter('D'));
  EXPECT_FALSE(session.Watching());
  EXPECT_EQ(session.Notice(), "NO STORED SOLUTIONS");
}

// gravlox-tool replay-check on the files the game wrote: its status line and exit statuses.
TEST_F(ReplaySessionTest, ReplayCheckAcceptsTheGamesReplaysAndRefusesDamagedOnes) {
  StartRun(Solutions().at(0).seed);
  EXPECT_FALSE(PlayMoves(Solutions().at(0).moves, {}));
  session.Quit(cave);
  const std::string replays = folder.Path() + "/replays/";
  const std::string finished = replays + ReplayFileNames(folder.Path() + "/replays").at(0);
  const std::string tool = std::string("'") + GRAVLOX_TOOL_PATH + "' replay-check ";
  CommandRun ok = RunCommand(tool + "'" + finished + "'");
  EXPECT_EQ(ok.status, 0) << ok.output;
  EXPECT_EQ(ok.output.rfind("A/1 seed=", 0), 0u) << ok.output;
  EXPECT_NE(ok.output.find(" exit=1 alive=1 ok\n"), std::string::npos) << ok.output;

  const std::string text = ReadText(finished);
  size_t lineStart = 0;
  int line = 0;
  while (lineStart < text.size()) {  // cut after every line
    ++line;
    lineStart = text.find('\n', lineStart) + 1;
    if (lineStart >= text.size()) break;
    ASSERT_EQ(
        WriteFileSafely(replays + "cut.replay", text.substr(0, lineStart), SafeWrite::Replace), 0);
    CommandRun cut = RunCommand(tool + "'" + replays + "cut.replay' 2>&1");
    EXPECT_EQ(cut.status, 1) << line << cut.output;
    // The line that is missing is named; a cut before the outcome finds the outcome missing.
    EXPECT_NE(cut.output.find("cut.replay: line " + std::to_string(line + 1) + ": "),
              std::string::npos)
        << "cut after line " << line << ": " << cut.output;
  }
  CommandRun otherSet =
      RunCommand(tool + "'" + finished + "' '" + folder.Path() + "/solutions.txt' 2>&1");
  EXPECT_EQ(otherSet.status, 1);
  EXPECT_NE(otherSet.output.find("the cave set differs"), std::string::npos) << otherSet.output;
  EXPECT_EQ(RunCommand(tool + "'" + replays + "missing.replay' 2>/dev/null").status, 1);
  EXPECT_EQ(RunCommand(tool + "2>/dev/null").status, 2);
  EXPECT_EQ(RunCommand(tool + "a b c 2>/dev/null").status, 2);
}

// An arcade run as the game plays it: A/1 through its exit, B/1 restarted with R (a life), then
// left; every attempt written with the run's lives, none a record, and the run checks out,
// chains and enters the high scores.
TEST_F(ReplaySessionTest, AnArcadeRunIsRecordedAttemptByAttemptAndChecksOut) {
  StartRun();
  session.Quit(cave);
  session.BeginArcadeRun("20261230-120000-0000abcd", 1798632000000);
  cave.arcade = true;
  cave.score = 0;
  control.arcade = true;
  ASSERT_TRUE(GameControl::StartCave(cave, 0, 0, &session));
  const std::string moves = Solutions().at(0).moves;
  EXPECT_FALSE(PlayMoves(moves, {16.7, false, false}));
  EXPECT_EQ(cave.caveIndex, 1) << "the exit leads on to B/1";
  const int32_t scoreAfterA = cave.score;
  EXPECT_GT(scoreAfterA, 60) << "the time bonus counts";
  EXPECT_EQ(session.ArcadeRun().run.lives, scoreAfterA >= 500 ? 4 : 3);

  // Slow motion, the debug jewels, S, Z and Return do nothing; R is left to the run.
  for (int key : {VirtualKey::Letter('E'), VirtualKey::Insert, VirtualKey::Letter('S'),
                  VirtualKey::Letter('Z'), VirtualKey::Return, VirtualKey::Letter('Q')}) {
    Press(key);
    EXPECT_EQ(keyDown[key], 0) << key;
  }
  EXPECT_FALSE(control.slowMotion);
  EXPECT_TRUE(control.continuousRun);
  EXPECT_EQ(cave.caveIndex, 1);
  EXPECT_EQ(cave.level, 0);
  EXPECT_EQ(cave.jewelsCollected, 0);
  for (int frame = 0; frame < 30; ++frame) Frame(16.7);
  Press(VirtualKey::Letter('R'));
  EXPECT_TRUE(control.restartAsked);
  EXPECT_GT(cave.ticksPlayed, 0) << "R alone does not restart an arcade cave";
  control.restartAsked = false;
  ASSERT_TRUE(GameControl::StartCave(cave, 1, 0, &session));  // as the run's screen does
  EXPECT_EQ(session.ArcadeRun().run.lives, (scoreAfterA >= 500 ? 4 : 3) - 1);
  for (int frame = 0; frame < 30; ++frame) Frame(16.7);

  ArcadeRunRecord run = session.EndArcadeRun(cave, true);
  EXPECT_FALSE(session.InArcadeRun());
  ASSERT_EQ(run.attempts.size(), 3u);
  EXPECT_EQ(run.summary.score, scoreAfterA);
  EXPECT_EQ(run.summary.cavesFinished, 1);
  EXPECT_EQ(CaveAndLevel(run.summary.reachedCave, run.summary.reachedLevel), "B/1");
  EXPECT_TRUE(session.Records().ReplayFiles().empty()) << "arcade attempts take no record";
  for (const Replay& replay : Replays()) {
    if (!replay.arcade) continue;
    EXPECT_EQ(replay.runId, "20261230-120000-0000abcd");
  }
  run.name = "PAD PLAYER";
  std::vector<std::string> reasons;
  EXPECT_TRUE(CheckRun(run, folder.Path() + "/replays", set, &reasons))
      << testing::PrintToString(reasons);
  HighScoreKeeper keeper;
  keeper.Open(folder.Path(),
              [this](const std::string&, const std::string&, std::vector<uint8_t>* bytes) {
                *bytes = set;
                return true;
              });
  EXPECT_EQ(keeper.FinishRun(run, set).place, 1);
  ExpectEveryReplayChecksOut();
}

}  // namespace
