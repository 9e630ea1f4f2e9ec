// Arcade runs on the game's own caves, recorded by the recording code: an arcade replay reads,
// writes and checks out (its time-out included); a run of three attempts checks out and
// chains; a forged run, a forged or damaged high-score table and a changed replay are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cave/ArcadeRules.h"
#include "platform/core/GameRandom.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"
#include "replay/ArcadeRun.h"
#include "replay/HighScores.h"
#include "replay/ReplayFolder.h"
#include "replay/ReplayPlay.h"
#include "tests/replay/ReplayTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Each attempt is made by driving a real cave with one request and one tick per move while a
// recorder watches. The run state then carries lives, score and cave on to the next attempt, so
// the recordings chain as a played run does. The tests pass them through the text format, the
// replay and chain checks, and the keeper with its files in a scratch folder. Replays must be on
// disk before a run record is made, because the record holds a SHA-256 of each file. Altered
// copies show which reason each refusal gives.
constexpr const char* kRunId = "20261230-101502-1a2b3c4d";
constexpr const char* kSetName = "gravlox1_real.cav";

// Both numbers count from 0, so (0, 0) is A/1. A missing solution fails the test but does not stop
// it: the caller goes on with no moves, and the attempt recorded from them has no ticks.
std::string StoredMoves(int caveIndex, int level) {
  for (const StoredSolution& solution : GameSolutions()) {
    if (solution.caveIndex == caveIndex && solution.level == level) return solution.moves;
  }
  ADD_FAILURE() << "no stored solution for " << CaveAndLevel(caveIndex, level);
  return "";
}

// One attempt of the run as the game records it: the cave started in arcade mode with the
// run's score, the recorder told the run and its lives, one request and one tick a move.
Replay RecordAttempt(const std::vector<uint8_t>& set, const ArcadeRunState& run, uint32_t seed,
                     const std::string& moves) {
  // The generator is shared by the whole process. Its state is kept here and put back after the
  // last tick, so that a recording leaves no trace in the random numbers drawn afterwards.
  const uint32_t kept = GameRandom::State();
  Cave cave;
  cave.caveSetData = set;
  cave.arcade = true;
  cave.score = run.score;
  // Seeded before StartCave, so that whatever the cave draws from its start on follows from the
  // seed the recorder is given. With another order the replay could not be played again from its
  // seed.
  GameRandom::Seed(seed);
  EXPECT_TRUE(cave.StartCave(run.caveIndex, run.level));
  AttemptRecorder recorder;
  recorder.Begin(cave, seed, kSetName, Sha256Hex(set.data(), set.size()), ReplayKind::Play);
  recorder.SetArcadeRun(kRunId, run.lives);
  for (char move : moves) {
    cave.UpdateRequest(RequestOfMove(move));
    // The recorder has to see the cave twice for each tick: with the request set but not yet
    // played, and then with what Advance returned.
    recorder.BeforeAdvance(cave);
    recorder.AfterAdvance(cave, cave.Advance(1.0));
    // Only the exit ends the recording early. The hero's death does not, so moves left over after
    // a time-out are still played and counted as ticks.
    if (cave.exitReached) break;
  }
  GameRandom::Seed(kept);
  return recorder.Finish(cave);
}

// Reaching the exit wins over `quit`. Whatever is neither counts as a lost life, even when the
// hero is still alive, as after a restart.
ArcadeAttemptEnd EndOf(const Replay& attempt, bool quit) {
  if (attempt.outcome.exitReached) return ArcadeAttemptEnd::Exit;
  return quit ? ArcadeAttemptEnd::Quit : ArcadeAttemptEnd::Lost;
}

// Three attempts: cave A/1 through its exit, B/1 waited out until the time runs out, and B/1
// again, quit after a few ticks.
std::vector<Replay> ThreeAttempts(const std::vector<uint8_t>& set) {
  std::vector<Replay> attempts;
  ArcadeRunState run;
  const std::string waits(2000, '.');
  const std::vector<std::string> moves = {StoredMoves(0, 0), waits, std::string(30, '.')};
  for (size_t i = 0; i < moves.size(); ++i) {
    // `run` starts as a fresh run and is replaced after each attempt, so every recording begins
    // with the lives, score and cave the rules give. The seeds are 4000, 4001 and 4002.
    attempts.push_back(RecordAttempt(set, run, 4000 + static_cast<uint32_t>(i), moves[i]));
    // Only the last attempt can be a quit: with three move strings, i + 1 == 3 holds for i = 2
    // alone. The time-out at i = 1 therefore costs a life and leaves the run at B/1.
    run = ArcadeAfterAttempt(run, EndOf(attempts.back(), i + 1 == moves.size()),
                             attempts.back().outcome.scoreGained);
  }
  return attempts;
}

// The run's replays written into `folder`/replays and its record.
ArcadeRunRecord WriteRun(const std::string& folder, const std::vector<Replay>& attempts,
                         bool quit) {
  ArcadeRunRecord run;
  run.runId = kRunId;
  run.name = "TUNKO FAN";
  run.date = "2026-12-30T10:15:02Z";
  run.setName = kSetName;
  // Needs at least one attempt. The run's cave set is taken from the first.
  run.setSha = attempts.front().setSha;
  run.quit = quit;
  for (size_t i = 0; i < attempts.size(); ++i) {
    std::string name;
    // The name the replay was saved under comes back through `name`; the record refers to the file
    // by it.
    EXPECT_EQ(SaveReplayFile(folder + "/replays", attempts[i], 1798625702000 + 1000 * i, &name), 0);
    std::string text;
    EXPECT_TRUE(ReadWholeFile(folder + "/replays/" + name, &text, 1u << 26));
    // The hash is of the text read back from disk, not of the replay in memory, so a later change
    // to the file shows even if it would parse to the same replay.
    run.attempts.push_back({name, Sha256Hex(text)});
  }
  std::vector<std::string> reasons;
  // The summary is filled in by the chain check itself, so the record claims just what its
  // attempts give. Tests that want a false claim change it afterwards.
  EXPECT_TRUE(CheckRunChain(attempts, kRunId, quit, &run.summary, &reasons))
      << (reasons.empty() ? "" : reasons[0]);
  return run;
}

// Ends every line with a newline and gives an empty string for no lines, so it serves both as a
// failure message and as one text to search for a reason.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

HighScoreKeeper::SetLookup GameSetLookup() {
  // The first argument is ignored: the game's set is handed out whatever it says, and the result
  // tells whether that set has the SHA-256 asked for.
  return [](const std::string&, const std::string& sha, std::vector<uint8_t>* bytes) {
    *bytes = GameCaveSet();
    return Sha256Hex(bytes->data(), bytes->size()) == sha;
  };
}

TEST(ArcadeReplay, ReadsBackAsWrittenAndChecksOutItsTimeOut) {
  const std::vector<uint8_t> set = GameCaveSet();
  ArcadeRunState run;
  // Values a fresh run does not have, since it starts with three lives and no points. Fields that
  // fell back to their defaults on the way through the text would show in the comparison.
  run.lives = 2;
  run.score = 340;
  const Replay replay = RecordAttempt(set, run, 77, std::string(1000, '.'));
  EXPECT_FALSE(replay.outcome.heroAlive) << "A/1 runs out of time after 914 ticks";
  // The hero is dead after 914 ticks, yet the other 86 waits are recorded too.
  EXPECT_EQ(replay.outcome.ticks, 1000);
  const std::string text = FormatReplay(replay);
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with this line.
  EXPECT_EQ(text.rfind("gravlox-replay 2\n", 0), 0u) << text.substr(0, 40);
  EXPECT_NE(text.find("\nmarked 0\nmode arcade\nrun 20261230-101502-1a2b3c4d\nlives-before 2\n"),
            std::string::npos);
  Replay read;
  std::string error;
  ASSERT_TRUE(ParseReplay(text, &read, &error)) << error;
  EXPECT_EQ(read, replay);
  std::vector<std::string> reasons;
  EXPECT_TRUE(CheckReplay(read, set, &reasons)) << Joined(reasons);
  // The first 20 characters end with the first letter of the next field, which leaves the rest of
  // the status line free to change.
  EXPECT_EQ(ReplayStatusLine(read, true).substr(0, 20), "A/1 arcade lives=2 s");

  // Played without the countdown, the same requests keep the hero: the mode is part of it.
  Replay explore = read;
  explore.arcade = false;
  EXPECT_FALSE(CheckReplay(explore, set, &reasons));
  // Every proper prefix is refused, and so is a version 1 file with the arcade lines.
  for (size_t length = 0; length < text.size(); length += 97) {
    EXPECT_FALSE(ParseReplay(text.substr(0, length), &read, &error)) << length;
  }
  std::string asVersion1 = text;
  // "gravlox-replay 2" is 16 characters long, so this changes the version and nothing else.
  asVersion1.replace(0, 16, "gravlox-replay 1");
  EXPECT_FALSE(ParseReplay(asVersion1, &read, &error));
  for (const char* bad : {"lives-before 0", "lives-before 10", "lives-before x"}) {
    std::string damaged = text;
    // "lives-before 2" is 14 characters long and is there because the run was given two lives
    // above. Zero, a two-digit number and a letter must each be refused at the same line.
    damaged.replace(damaged.find("lives-before 2"), 14, bad);
    EXPECT_FALSE(ParseReplay(damaged, &read, &error)) << bad;
    EXPECT_NE(error.find("line 11: expected \"lives-before N\""), std::string::npos) << error;
  }
}

TEST(ArcadeRunChain, ThreeAttemptsRecordedCheckOutAndChain) {
  const std::vector<uint8_t> set = GameCaveSet();
  const std::vector<Replay> attempts = ThreeAttempts(set);
  ASSERT_EQ(attempts.size(), 3u);
  EXPECT_TRUE(attempts[0].outcome.exitReached);
  EXPECT_FALSE(attempts[1].outcome.heroAlive) << "B/1 waited out";
  EXPECT_EQ(attempts[1].caveIndex, 1);
  // The first attempt left by the exit and kept all three lives; the time-out in the second took
  // one.
  EXPECT_EQ(attempts[2].livesBefore, 2);
  for (const Replay& attempt : attempts) {
    std::vector<std::string> reasons;
    EXPECT_TRUE(CheckReplay(attempt, set, &reasons)) << Joined(reasons);
  }
  RunSummary summary;
  std::vector<std::string> reasons;
  ASSERT_TRUE(CheckRunChain(attempts, kRunId, true, &summary, &reasons)) << Joined(reasons);
  // Each attempt starts with the points of those before it, so the last one's start plus its own
  // gain is the run's total.
  EXPECT_EQ(summary.score, attempts[2].scoreBefore + attempts[2].outcome.scoreGained);
  // Greater than the gain less one means at least the gain: later attempts may add nothing but
  // must not take points away.
  EXPECT_GT(summary.score, attempts[0].outcome.scoreGained - 1);
  EXPECT_EQ(summary.cavesFinished, 1);
  EXPECT_EQ(CaveAndLevel(summary.reachedCave, summary.reachedLevel), "B/1");
  // Not quit, the third attempt lost a life and left one: the run did not end by the rules.
  EXPECT_FALSE(CheckRunChain(attempts, kRunId, false, &summary, &reasons));
  EXPECT_NE(Joined(reasons).find("ends with 1 life left"), std::string::npos) << Joined(reasons);
}

TEST(ArcadeRunChain, RefusesWhatTheRulesDoNotGive) {
  const std::vector<Replay> good = ThreeAttempts(GameCaveSet());
  using Change = std::function<void(std::vector<Replay>&)>;
  // Each case changes one thing in an otherwise good run and names a part of the reason expected,
  // so that a refusal for some other cause does not pass.
  struct Case {
    const char* what;
    Change change;
    const char* reason;
  } cases[] = {
      {"a fourth life", [](auto& a) { a[0].livesBefore = 4; }, "attempt 1 (A/1): starts with 4"},
      {"points from nowhere", [](auto& a) { a[1].scoreBefore += 100; },
       "attempt 2 (B/1): starts with score"},
      {"a life given back", [](auto& a) { a[2].livesBefore = 3; },
       "attempt 3 (B/1): starts with 3"},
      {"a cave skipped", [](auto& a) { a[1].caveIndex = 2; }, "the rules give cave B/1 here"},
      {"an attempt of another run", [](auto& a) { a[1].runId = "other"; }, "not an attempt of"},
      {"an Explore attempt", [](auto& a) { a[1].arcade = false; }, "not an attempt of"},
      {"a debug key", [](auto& a) { a[0].marked = true; }, "changed by a debug key"},
      {"the attempts out of order", [](auto& a) { std::swap(a[0], a[1]); }, "attempt 1"},
  };
  for (const Case& c : cases) {
    // A new copy for each case keeps the changes from adding up.
    std::vector<Replay> attempts = good;
    c.change(attempts);
    RunSummary summary;
    std::vector<std::string> reasons;
    EXPECT_FALSE(CheckRunChain(attempts, kRunId, true, &summary, &reasons)) << c.what;
    EXPECT_NE(Joined(reasons).find(c.reason), std::string::npos)
        << c.what << ": " << Joined(reasons);
  }
}

TEST(ArcadeRunChain, ThreeLivesLostEndTheRun) {
  const std::vector<uint8_t> set = GameCaveSet();
  std::vector<Replay> attempts;
  ArcadeRunState run;
  for (uint32_t seed : {1u, 2u, 3u}) {  // waited out, restarted, waited out
    // Seed 2 stops after 40 waits with no exit, standing for a restart; it costs a life just like
    // the two time-outs.
    attempts.push_back(RecordAttempt(set, run, seed, std::string(seed == 2 ? 40 : 1000, '.')));
    run = ArcadeAfterAttempt(run, ArcadeAttemptEnd::Lost, attempts.back().outcome.scoreGained);
  }
  // Lives go 3, 2, 1, 0, and the last loss ends the run.
  EXPECT_TRUE(run.over);
  RunSummary summary;
  std::vector<std::string> reasons;
  EXPECT_TRUE(CheckRunChain(attempts, kRunId, false, &summary, &reasons)) << Joined(reasons);
  // A fourth attempt, whatever it holds, has no place once the lives are used up.
  attempts.push_back(attempts.back());
  EXPECT_FALSE(CheckRunChain(attempts, kRunId, false, &summary, &reasons));
  EXPECT_NE(Joined(reasons).find("after the game was over"), std::string::npos);
}

TEST(ArcadeRunFile, GameOverEntersACheckedRunAndRefusesAForgedOne) {
  ScratchFolder folder;
  LogCapture log;
  const std::vector<uint8_t> set = GameCaveSet();
  const ArcadeRunRecord run = WriteRun(folder.Path(), ThreeAttempts(set), true);

  const std::string text = FormatRun(run);
  ArcadeRunRecord read;
  std::string error;
  ASSERT_TRUE(ParseRun(text, &read, &error)) << error;
  EXPECT_EQ(read, run);
  for (size_t length = 0; length < text.size(); ++length) {
    EXPECT_FALSE(ParseRun(text.substr(0, length), &read, &error)) << length;
  }

  HighScoreKeeper unopened;  // a table never read writes nothing over the one on disk
  EXPECT_FALSE(unopened.FinishRun(run, set).written);
  HighScoreKeeper keeper;
  // Open has to come before FinishRun, as the unopened keeper above shows.
  keeper.Open(folder.Path(), GameSetLookup());
  const HighScoreKeeper::Finished finished = keeper.FinishRun(run, set);
  EXPECT_TRUE(finished.written);
  EXPECT_TRUE(finished.checked) << Joined(finished.reasons);
  EXPECT_EQ(finished.place, 1);
  ASSERT_EQ(keeper.Table().Table(run.setSha).size(), 1u);
  EXPECT_EQ(keeper.Table().Table(run.setSha)[0].name, "TUNKO FAN");

  // The run claiming more points than its attempts give; and, under another identifier, the
  // attempts of this one: written, refused, not entered.
  ArcadeRunRecord forged = run;
  forged.summary.score += 500;
  std::vector<std::string> reasons;
  // Only the check is asked here, without the keeper, so the true .run file of this identifier is
  // not written over by the forged one.
  EXPECT_FALSE(CheckRun(forged, folder.Path() + "/replays", set, &reasons));
  EXPECT_NE(Joined(reasons).find("claims score"), std::string::npos) << Joined(reasons);
  // The replays still carry the first identifier, so under the new one none belongs to the run.
  // The .run file is written all the same, which is what lets the tool read it below.
  forged.runId = "20261230-101502-ffffffff";
  const HighScoreKeeper::Finished refused = keeper.FinishRun(forged, set);
  EXPECT_TRUE(refused.written);
  EXPECT_FALSE(refused.checked);
  EXPECT_NE(Joined(refused.reasons).find("is not an attempt of this run"), std::string::npos)
      << Joined(refused.reasons);
  EXPECT_EQ(keeper.Table().Table(run.setSha).size(), 1u);
  EXPECT_EQ(log.CountStartingWith("! Run \"20261230-101502-ffffffff.run\" does not check out"), 1);

  // gravlox-tool checks both files the same way.
  auto check = [&](const std::string& runId) {
    // The error stream is dropped so that the output compared below holds just the status line.
    return RunCommand(Quoted(GRAVLOX_TOOL_PATH) + " replay-check " +
                      Quoted(folder.Path() + "/replays/" + runId + ".run") + " " +
                      Quoted(GRAVLOX_CAVE_SET) + " 2>/dev/null");
  };
  const CommandRun good = check(kRunId);
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.output, "20261230-101502-1a2b3c4d.run score=" + std::to_string(run.summary.score) +
                             " caves=1 A/1..B/1 attempts=3 ok\n");
  const CommandRun bad = check(forged.runId);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find(" FAILED\n"), std::string::npos) << bad.output;

  // A replay of the run changed after the run was written.
  EXPECT_TRUE(CheckRun(run, folder.Path() + "/replays", set, &reasons)) << Joined(reasons);
  // The unnamed stream is closed at the end of this statement, so the newline is in the file
  // before CheckRun reads it.
  std::ofstream(folder.Path() + "/replays/" + run.attempts[1].replayFile, std::ios::app) << "\n";
  EXPECT_FALSE(CheckRun(run, folder.Path() + "/replays", set, &reasons));
  EXPECT_NE(Joined(reasons).find("differs from the one the run was played with"),
            std::string::npos);
}

TEST(HighScoreFile, IsACacheOfTheRunFiles) {
  ScratchFolder folder;
  LogCapture log;
  const std::vector<uint8_t> set = GameCaveSet();
  const ArcadeRunRecord run = WriteRun(folder.Path(), ThreeAttempts(set), true);
  {
    HighScoreKeeper keeper;
    keeper.Open(folder.Path(), GameSetLookup());
    ASSERT_EQ(keeper.FinishRun(run, set).place, 1);
  }
  const std::string path = folder.Path() + "/highscores.txt";
  std::string table;
  ASSERT_TRUE(ReadWholeFile(path, &table, 1u << 20));
  EXPECT_EQ(table.rfind("gravlox-highscores 1\ntable " + run.setSha + "\nentry ", 0), 0u) << table;

  // Missing: rebuilt from the .run files.
  ASSERT_EQ(std::remove(path.c_str()), 0);
  HighScoreKeeper rebuilt;
  // Open alone must bring the file back. The comparison with the first table is byte for byte, so
  // order and every field have to survive.
  rebuilt.Open(folder.Path(), GameSetLookup());
  std::string again;
  ASSERT_TRUE(ReadWholeFile(path, &again, 1u << 20));
  EXPECT_EQ(again, table);

  // Damaged: moved aside and rebuilt.
  WriteFileSafely(path, table.substr(0, table.size() - 4), SafeWrite::Replace);
  HighScoreKeeper repaired;
  repaired.Open(folder.Path(), GameSetLookup());
  EXPECT_EQ(repaired.Table().Table(run.setSha).size(), 1u);
  EXPECT_EQ(log.CountStartingWith("! Damaged high scores \"highscores.txt\""), 1);
  ASSERT_TRUE(ReadWholeFile(path + ".damaged", &again, 1u << 20));

  // A high score typed in by hand, and one whose run file says otherwise: dropped.
  const size_t entryAt = table.find("entry ");
  // Takes the first entry line with its newline, hence the + 1 in the length.
  const std::string goodEntry = table.substr(entryAt, table.find('\n', entryAt) + 1 - entryAt);
  std::string boosted = goodEntry;
  // The score starts after "entry ", at position 6, and runs to the next space. All else in the
  // line stays true to the run.
  boosted.replace(6, boosted.find(' ', 6) - 6, "88888");
  // Three entries: CHEAT, whose identifier has no .run file here, then the run with its score
  // raised to 88888, then the run as it was. Only the last may stay.
  const std::string forged = "gravlox-highscores 1\ntable " + run.setSha + "\n" +
                             "entry 99999 20 A1 T5 2026-12-30T11:00:00Z 20261230-110000-00000000 " +
                             std::string(64, 'a') + " CHEAT\n" + boosted + goodEntry + "end\n";
  WriteFileSafely(path, forged, SafeWrite::Replace);
  // Forgets the lines logged by the keepers above, so that the counts below belong to this Open.
  log.Clear();
  HighScoreKeeper checked;
  checked.Open(folder.Path(), GameSetLookup());
  ASSERT_EQ(checked.Table().Table(run.setSha).size(), 1u) << forged;
  EXPECT_EQ(checked.Table().Table(run.setSha)[0].summary.score, run.summary.score);
  EXPECT_EQ(log.CountStartingWith("! High score of \"CHEAT\" (99999) dropped: its run file"), 1)
      << Joined(log.Errors());
  EXPECT_EQ(log.CountStartingWith("! High score of \"TUNKO FAN\" (88888) dropped"), 1);

  // The replays a .run names are kept by the pruning of the replay folder.
  const std::set<std::string> kept = ReplaysNamedByRuns(folder.Path() + "/replays");
  // The folder holds the replays of this one run, so the same count after pruning means that none
  // was removed.
  EXPECT_EQ(kept.size(), run.attempts.size());
  PruneReplays(folder.Path() + "/replays", 0, kept);
  EXPECT_EQ(ReplayFileNames(folder.Path() + "/replays").size(), run.attempts.size());
}

TEST(HighScoreTable, KeepsTheTenBestOfEachSetOlderFirstOnATie) {
  HighScoreTable table;
  const std::string set(64, 'c');
  // All entries bear the same date, so between equal scores the older one is the one inserted
  // first.
  auto entry = [](int score, int n) {
    HighScoreEntry e;
    e.summary.score = score;
    e.date = "2026-12-30T10:00:00Z";
    e.runId = "run-" + std::to_string(n);
    e.runSha = std::string(64, 'e');
    e.name = "P" + std::to_string(n);
    return e;
  };
  // Fills the table with 0, 100, 200, 300 and 400, each twice: n = 3 and n = 8 both give 300.
  // Places count from 1.
  for (int n = 0; n < 10; ++n) EXPECT_GE(table.Insert(set, entry(100 * (n % 5), n)), 1);
  // With ten entries a score must beat the lowest, here 0; equalling it is not enough.
  EXPECT_FALSE(table.Qualifies(set, 0));
  EXPECT_TRUE(table.Qualifies(set, 1));
  EXPECT_TRUE(table.Qualifies(std::string(64, 'd'), 0)) << "another set's table is empty";
  // P4 and P9 have 400, P3 and P8 have 300, so P10 comes fifth, at index 4. P5, the newer of the
  // two 0s, falls off the end.
  EXPECT_EQ(table.Insert(set, entry(300, 10)), 5) << "after the two 400s and the older 300s";
  EXPECT_EQ(table.Table(set).size(), 10u);
  EXPECT_EQ(table.Table(set)[4].name, "P10");
  EXPECT_EQ(table.Table(set).back().summary.score, 0);
  EXPECT_EQ(table.Table(set).back().name, "P0") << "of two 0s the older stays";
  HighScoreTable read;
  std::string error;
  ASSERT_TRUE(HighScoreTable::Parse(table.Format(), &read, &error)) << error;
  EXPECT_EQ(read, table);
}

}  // namespace
