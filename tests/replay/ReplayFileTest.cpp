// The replay format and its checks: the stored solutions recorded and played back, the text
// written and read again, every prefix and every damage refused with the line at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameRandom.h"
#include "platform/core/Sha256.h"
#include "replay/Records.h"
#include "replay/Replay.h"
#include "tests/replay/ReplayTestSupport.h"

namespace {

// Each solution is recorded afresh and its outcome compared with the stored line. The replay then
// goes through FormatReplay and ParseReplay, and CheckReplay plays the parsed copy, so a field
// lost in the text shows up here too.
TEST(StoredSolutions, EveryOneRecordedGivesAReplayThatChecksOutAtTheExit) {
  const std::vector<uint8_t> set = GameCaveSet();
  const std::vector<StoredSolution> solutions = GameSolutions();
  ASSERT_EQ(solutions.size(), 100u);
  // A known state set before any play. The comparison after the loop finds 77 again only if
  // recording and checking both leave this shared generator as it was.
  GameRandom::Seed(77);
  for (const StoredSolution& solution : solutions) {
    const std::string where = CaveAndLevel(solution.caveIndex, solution.level);
    Replay replay = ReplayOfSolution(set, solution);
    EXPECT_TRUE(replay.outcome.exitReached) << where;
    EXPECT_TRUE(replay.outcome.heroAlive) << where;
    // The moves hold one character for each tick, so "..RRD" would be a play of five ticks.
    EXPECT_EQ(replay.outcome.ticks, static_cast<int>(solution.moves.size())) << where;
    EXPECT_EQ(replay.recordSha, solution.recordSha) << where << ": solutions.txt names another";
    // Through the text, as a file would carry it.
    Replay read;
    std::string error;
    ASSERT_TRUE(ParseReplay(FormatReplay(replay), &read, &error)) << where << error;
    EXPECT_EQ(read, replay) << where;
    std::vector<std::string> reasons;
    EXPECT_TRUE(CheckReplay(read, set, &reasons))
        << where << ": " << testing::PrintToString(reasons);
  }
  EXPECT_EQ(GameRandom::State(), 77u) << "a headless play left the game's generator changed";
}

// Builds the replay that the format tests share: a stored solution with two events added on the
// same tick, a carried-in score and the mark set.
Replay SampleReplay(const std::vector<uint8_t>& set) {
  const std::vector<StoredSolution> solutions = GameSolutions();
  Replay replay = ReplayOfSolution(set, solutions.at(3));  // A/4
  replay.scoreBefore = 1234;
  replay.events.push_back({5, ReplayEventKind::Jewels, 0});
  replay.events.push_back({5, ReplayEventKind::Hero, 85});
  replay.marked = true;
  ReplayOutcome outcome;
  std::string error;
  // The added events change the play, so the outcome recorded with the plain solution no longer
  // fits. Playing once more gives the outcome that CheckReplay will compare with. EXPECT is used
  // because ASSERT needs a function that returns void.
  EXPECT_TRUE(PlayReplay(replay, set, &outcome, &error)) << error;
  replay.outcome = outcome;
  return replay;
}

TEST(ReplayFile, EventsAndScoreCarriedInSurviveTheTextAndCheckOut) {
  const std::vector<uint8_t> set = GameCaveSet();
  const Replay replay = SampleReplay(set);
  const std::string text = FormatReplay(replay);
  // rfind with position 0 can match only at the very start, so this is a test for a prefix.
  EXPECT_EQ(text.rfind("gravlox-replay 1\nset gravlox1_real.cav ", 0), 0u) << text;
  EXPECT_NE(text.find("\nevent 5 jewels\nevent 5 hero 85\n"), std::string::npos);
  Replay read;
  std::string error;
  ASSERT_TRUE(ParseReplay(text, &read, &error)) << error;
  EXPECT_EQ(read, replay);
  std::vector<std::string> reasons;
  EXPECT_TRUE(CheckReplay(read, set, &reasons)) << testing::PrintToString(reasons);
  // The events matter: without them the play goes otherwise.
  read.events.clear();
  // The outcome in `read` is still that of the play with events, which is what the check finds to
  // differ.
  EXPECT_FALSE(CheckReplay(read, set, &reasons));
}

TEST(ReplayFile, EveryProperPrefixIsRefusedNamingALine) {
  const std::string text = FormatReplay(SampleReplay(GameCaveSet()));
  // Runs from the empty text up to the text without its last byte. The whole text is left out
  // because it must parse.
  for (size_t length = 0; length < text.size(); ++length) {
    Replay read;
    std::string error;
    ASSERT_FALSE(ParseReplay(text.substr(0, length), &read, &error)) << length;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
}

// Damage to a replay of the stored solution of A/1, and what the check says.
struct Damage {
  const char* what;
  std::string (*change)(std::string text);
  const char* expected;  // in the parse error or in one of the reasons
};

// Gives the text back unchanged when `from` is not in it, so a caller that relies on the damage
// has to check that something changed.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ReplayFile, ASetStartedByItsPathKeepsThePathSpacesIncluded) {
  Replay replay = SampleReplay(GameCaveSet());
  replay.setPath = "/home/a player/my caves/gravlox1_real.cav";
  const std::string text = FormatReplay(replay);
  // The search runs on into "record ", which pins both the end of the path and the place of its
  // line, directly before the record line.
  EXPECT_NE(text.find("\nset-path /home/a player/my caves/gravlox1_real.cav\nrecord "),
            std::string::npos)
      << text;
  Replay read;
  std::string error;
  ASSERT_TRUE(ParseReplay(text, &read, &error)) << error;
  EXPECT_EQ(read, replay);
  for (const char* bad : {"set-path relative/my.cav", "set-path ", "set-path /a\tb"}) {
    const std::string damaged =
        ReplaceFirst(text, "set-path /home/a player/my caves/gravlox1_real.cav", bad);
    EXPECT_FALSE(ParseReplay(damaged, &read, &error)) << bad;
    EXPECT_NE(error.find("line 3: expected \"set-path"), std::string::npos) << error;
  }
}

// Every row damages a fresh copy of one good replay. Some damage stops the parser, while the rest
// still parses and must be caught by CheckReplay when it plays the replay or compares it.
TEST(ReplayFile, DamagedReplaysAreRefusedWithAClearReason) {
  const std::vector<uint8_t> set = GameCaveSet();
  const std::string good = FormatReplay(ReplayOfSolution(set, GameSolutions().at(0)));
  // Putting "1" straight after " jewels=" adds a leading digit, so 12 would become 112. The seed
  // of twenty nines is too large even for 64 bits and must be refused, not wrapped. The NUL row
  // gives the length 9 because a string made from the bare literal would end at the NUL, after
  // "kind pl".
  const std::vector<Damage> damages = {
      {"unknown version", [](std::string t) { return ReplaceFirst(t, "replay 1", "replay 3"); },
       "line 1: not a replay of this version"},
      {"a request changed", [](std::string t) { return ReplaceFirst(t, "\nt 6 8\n", "\nt 2 8\n"); },
       "differs"},
      {"the outcome's jewels changed",
       [](std::string t) { return ReplaceFirst(t, " jewels=", " jewels=1"); },
       "jewels: the replay says"},
      {"the seed changed", [](std::string t) { return ReplaceFirst(t, "seed 1001", "seed 1002"); },
       "differs"},
      {"a tick more than the outcome counts",
       [](std::string t) { return ReplaceFirst(t, "\noutcome", "\nt 8 8\noutcome"); },
       "the file holds"},
      {"a huge number",
       [](std::string t) { return ReplaceFirst(t, "seed 1001", "seed 99999999999999999999"); },
       "line 5: expected \"seed N\""},
      {"a request out of range",
       [](std::string t) { return ReplaceFirst(t, "\nt 6 8\n", "\nt 9 8\n"); },
       "expected \"t REQUEST QUEUED\""},
      {"a changed byte in the set's hash",
       [](std::string t) { return ReplaceFirst(t, "cav c", "cav d"); }, "the cave set differs"},
      {"the end line missing", [](std::string t) { return ReplaceFirst(t, "end\n", ""); },
       "the file is cut short"},
      {"text after the end", [](std::string t) { return t + "t 8 8\n"; }, "text after \"end\""},
      {"a NUL byte",
       [](std::string t) { return ReplaceFirst(t, "kind play", std::string("kind pl\0y", 9)); },
       "line 7"},
  };
  // Two rows depend on this move line and one on the set's hash beginning with c. Checking first
  // makes a changed cave set or solution fail with its cause.
  ASSERT_NE(good.find("\nt 6 8\n"), std::string::npos) << "the fixture's first moves changed";
  ASSERT_NE(good.find("cav c"), std::string::npos);
  for (const Damage& damage : damages) {
    const std::string text = damage.change(good);
    // ReplaceFirst is silent when it finds nothing, and the row would then test the undamaged
    // replay.
    ASSERT_NE(text, good) << damage.what;
    Replay read;
    std::string error;
    std::vector<std::string> reasons;
    if (ParseReplay(text, &read, &error)) {
      EXPECT_FALSE(CheckReplay(read, set, &reasons)) << damage.what;
      // Reasons join the parse error's string, so the one search below serves damage caught at
      // either stage.
      for (const std::string& reason : reasons) error += reason + "\n";
    }
    EXPECT_NE(error.find(damage.expected), std::string::npos) << damage.what << ": " << error;
  }
}

TEST(RecordsFile, EveryProperPrefixIsRefused) {
  const std::vector<uint8_t> set = GameCaveSet();
  RecordBook book;
  const std::vector<StoredSolution> solutions = GameSolutions();
  for (size_t i = 0; i < 4; ++i) {
    const Replay replay = ReplayOfSolution(set, solutions[i]);
    // The names differ only in the last digit of the milliseconds: i = 2 gives
    // "20261230-101502-342-A1.replay". Beats is an argument, so it is answered before Take changes
    // the book.
    book.Take(replay, "20261230-101502-34" + std::to_string(i) + "-A1.replay", book.Beats(replay));
  }
  const std::string text = book.Format();
  RecordBook read;
  std::string error;
  ASSERT_TRUE(RecordBook::Parse(text, &read, &error)) << error;
  EXPECT_EQ(read, book);
  for (size_t length = 0; length < text.size(); ++length) {
    EXPECT_FALSE(RecordBook::Parse(text.substr(0, length), &read, &error)) << length;
  }
  // Everything after the header line: the records and the closing "end". Put in place of "end", it
  // gives the header, the records, the same records again and one "end", so only the repetition is
  // wrong.
  const std::string body = text.substr(text.find('\n') + 1);
  EXPECT_FALSE(RecordBook::Parse(ReplaceFirst(text, "end\n", body), &read, &error))
      << "a record twice";
  // A name ending in "-A1.replay" becomes "-A1/../x.replay". It still has the right ending, so the
  // reader must look at the whole name.
  EXPECT_FALSE(RecordBook::Parse(ReplaceFirst(text, ".replay", "/../x.replay"), &read, &error))
      << "a replay name with a folder";
}

TEST(SolutionsFile, OlderLinesWithoutARecordAreReadAndDamageIsRefused) {
  std::vector<StoredSolution> solutions;
  std::string error;
  ASSERT_TRUE(ParseSolutions("# comment\nA 1 seed 1001 moves ..RRD\n", &solutions, &error));
  ASSERT_EQ(solutions.size(), 1u);
  EXPECT_EQ(solutions[0].moves, "..RRD");
  EXPECT_TRUE(solutions[0].recordSha.empty());
  // The stored line has an empty recordSha as well, yet an empty one asked for must not match it:
  // a solution without a record belongs to no known cave.
  EXPECT_EQ(FindSolution(solutions, "", 0), nullptr);
  // In turn: an unknown move letter, a cave past T, a level past 5, a seed of 2^32, one more than
  // 32 bits hold, and a record far shorter than the 64 digits of a SHA-256.
  for (const char* bad :
       {"A 1 seed 1001 moves ..X\n", "U 1 seed 1 moves .\n", "A 6 seed 1 moves .\n",
        "A 1 seed 4294967296 moves .\n", "A 1 seed 1 moves . record 12\n"}) {
    EXPECT_FALSE(ParseSolutions(bad, &solutions, &error)) << bad;
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  }
}

// The editor keeps the solutions of a cave's levels in one file, a new one in place of the
// old one of its level, in the very form the reader reads.
TEST(SolutionsFile, LinesAreWrittenAsTheyAreReadAndANewOneReplacesItsLevel) {
  const std::string sha(64, 'a');
  std::vector<StoredSolution> kept;
  // The fields are cave index, level, seed, moves and record. Cave and level count from 0 here but
  // are written as a letter and a number from 1, so {0, 2, 8, ...} becomes "A 3 seed 8".
  kept = WithSolution(kept, {0, 0, 7, "..RR", sha});
  kept = WithSolution(kept, {0, 2, 8, "..DD", sha});
  kept = WithSolution(kept, {0, 0, 9, "..LL", sha});  // level 1 found again
  std::string text;
  for (const StoredSolution& solution : kept) text += FormatSolution(solution);
  // Level 3 comes first because the new solution of level 1 goes to the end and does not take the
  // old one's place.
  EXPECT_EQ(text,
            "A 3 seed 8 moves ..DD record " + sha + "\nA 1 seed 9 moves ..LL record " + sha + "\n");
  std::vector<StoredSolution> read;
  std::string error;
  ASSERT_TRUE(ParseSolutions(text, &read, &error)) << error;
  ASSERT_EQ(read.size(), 2u);
  ASSERT_NE(FindSolution(read, sha, 0), nullptr);
  EXPECT_EQ(FindSolution(read, sha, 0)->moves, "..LL");
  EXPECT_EQ(FindSolution(read, sha, 0)->seed, 9u);
  // The highest cave and level, 19 and 4, are written "T 5", and an empty recordSha leaves out the
  // word "record" altogether.
  EXPECT_EQ(FormatSolution({19, 4, 1, ".", ""}), "T 5 seed 1 moves .\n");
}

}  // namespace
