// gravlox-tool's cave subcommands run as a user runs them: a small hand-made cave played to
// its exit from a stored move string, the dump and raw outputs, and the error exits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "cave/Cave.h"
#include "tests/cave/CaveSetBuilder.h"
#include "tests/support/RunCommand.h"

namespace {

using ToolRun = CommandRun;

// Runs gravlox-tool with the given arguments (already quoted), standard error dropped.
ToolRun RunTool(const std::string& arguments) {
  // The tool path is quoted here, but the arguments go to the shell as they are, so callers quote
  // names with spaces themselves.
  return RunCommand(std::string("'") + GRAVLOX_TOOL_PATH + "' " + arguments + " 2>/dev/null");
}

std::string FirstLine(const std::string& text) {
  // Without a newline find gives npos, and the whole text is returned.
  return text.substr(0, text.find('\n'));
}

// Cave A: an entrance at column 2 of row 2, a corridor over a brick floor with two jewels on
// the way to the exit at column 10, and earth everywhere else.
const char* kCaveSet = "tool test.cav";
// One character per tick: 20 waiting ticks, then eight steps right from column 2 to the exit at
// column 10.
constexpr const char* kMoves = "....................RRRRRRRR";

void WriteTestCaveSet() {
  TestCaveRecord record;
  record.jewelValue = 10;
  record.extraJewelValue = 15;
  record.levelJewels[0] = 2;
  record.levelTime[0] = 150;
  record.levelSeed[0] = 3;
  // Order matters, as later objects replace earlier ones: the corridor clears columns 3 to 9 of
  // row 2 first, and the jewels at 5 and 7 are then put into it.
  record.objects =
      Objects({stream2::Line(0x02, 3, 1, kDirRight, 12), stream2::Line(0x00, 2, 3, kDirRight, 7),
               stream2::Point(0x25, 2, 2), stream2::Point(0x14, 2, 5), stream2::Point(0x14, 2, 7),
               stream2::Point(0x04, 2, 10), stream2::End()});
  WriteBytes(kCaveSet, BuildCaveSet('2', {record}));
}

class CaveTool : public testing::Test {
 protected:
  // The set is written anew before each test, into the working directory.
  void SetUp() override { WriteTestCaveSet(); }
};

TEST_F(CaveTool, PlaysTheStoredMovesToTheExit) {
  const ToolRun run =
      RunTool(std::string("cave-play '") + kCaveSet + "' A 1 --seed 7 --moves " + kMoves);
  ASSERT_EQ(run.status, 0);
  // Both jewels count towards the two required, so each scores 10 and not the extra value of 15: 2
  // x 10 = 20.
  EXPECT_EQ(FirstLine(run.output),
            "tick=28 score=20 jewels=2/2 exit=1 amoeba=0 input=8 queued=8 performed=2 "
            "hero=9.0000,2.0000");
  // The dump after it: the hero stands in the exit.
  const std::string dump = run.output.substr(run.output.find('\n') + 1);
  Cave cave;
  ASSERT_TRUE(cave.LoadCaveSet(kCaveSet));
  // The command line's cave A and level 1 are index 0 and level 0 in the engine.
  ASSERT_TRUE(cave.StartCave(0, 0));
  // Only the sizes are compared, because the played cave no longer has the cells of a freshly
  // started one.
  EXPECT_EQ(dump.size(), cave.DumpString().size());
  // Skips the two lines above the grid, then rows 0 and 1 at 41 characters each (40 cells and a
  // newline), which leaves row 2. The A stands at column 10, with the emptied corridor to its
  // left.
  EXPECT_EQ(dump.substr(dump.find('\n', dump.find('\n') + 1) + 1 + 2 * 41, 41),
            std::string("\xDB\xB0") + "        A" + std::string(28, '\xB0') + "\xDB\n");
}

TEST_F(CaveTool, StopsAtTheExitAndTracesEveryTick) {
  // The four extra moves would make 32 ticks, so 28 status lines prove that play ends at the exit.
  // The lower-case cave letter is accepted too.
  const ToolRun run = RunTool(std::string("cave-play '") + kCaveSet +
                              "' a 1 --trace --seed 7 --moves " + kMoves + "LLLL");
  ASSERT_EQ(run.status, 0);
  int statusLines = 0;
  // The increment steps past the match just found; without it find would return the same position
  // forever.
  for (size_t at = 0; (at = run.output.find("tick=", at)) != std::string::npos; ++at) {
    ++statusLines;
  }
  EXPECT_EQ(statusLines, 28);
  EXPECT_NE(run.output.find("tick=17 score=0 jewels=0/2 exit=0"), std::string::npos);
  // Tick 23 is the third step right, from column 2 to column 5, where the first jewel lies.
  EXPECT_NE(run.output.find("tick=23 score=10 jewels=1/2"), std::string::npos);
}

TEST_F(CaveTool, EmptyMovesPrintTheStartedCave) {
  // The cave is given by number here, and 0 means the same cave as A.
  const ToolRun run = RunTool(std::string("cave-play '") + kCaveSet + "' 0 1 --seed 0 --moves ''");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(FirstLine(run.output),
            "tick=0 score=0 jewels=0/2 exit=0 amoeba=0 input=8 queued=8 performed=8 "
            "hero=2.0000,2.0000");
  const ToolRun dump = RunTool(std::string("cave-dump '") + kCaveSet + "' A 1");
  ASSERT_EQ(dump.status, 0);
  EXPECT_EQ(run.output.substr(run.output.find('\n') + 1), dump.output);
}

TEST_F(CaveTool, DumpIsTheEnginesTextAndRawIsTheGrid) {
  Cave cave;
  ASSERT_TRUE(cave.LoadCaveSet(kCaveSet));
  ASSERT_TRUE(cave.StartCave(0, 0));
  const ToolRun dump = RunTool(std::string("cave-dump '") + kCaveSet + "' A 1");
  ASSERT_EQ(dump.status, 0);
  EXPECT_EQ(dump.output, cave.DumpString());
  EXPECT_EQ(FirstLine(dump.output), "Room: A/1  Time left: 150  Jewels: 2");
  // Removes the output of an earlier run, so that a tool that writes nothing cannot pass on an old
  // file.
  std::remove("tool raw.bin");
  ASSERT_EQ(RunTool(std::string("cave-raw '") + kCaveSet + "' A 1 'tool raw.bin'").status, 0);
  std::ifstream in("tool raw.bin", std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 880 is 40 x 22, one byte per cell. The string comparison also catches a file that is too short
  // or too long.
  EXPECT_EQ(raw, std::string(reinterpret_cast<const char*>(cave.rawGrid), 880));
}

TEST_F(CaveTool, ReportsBadInputWithStatus1AndUsageErrorsWith2) {
  std::vector<uint8_t> damaged = BuildCaveSet('2', {TestCaveRecord{}});
  // The shortened file still opens, so this reaches the check of the record and not the
  // missing-file error.
  damaged.resize(50);
  WriteBytes("tool damaged.cav", damaged);
  const std::string set = std::string("'") + kCaveSet + "' ";
  struct Case {
    std::string arguments;
    int status;
  };
  // Status 1 is for well-formed commands with values that cannot be used: letter U and number 20
  // are both one past the last cave, and levels run from 1 to 5. Status 2 is for a missing
  // argument, an unknown option or a seed outside 32 bits.
  const Case cases[] = {
      {"cave-dump 'no such set.cav' A 1", 1},
      {"cave-dump 'tool damaged.cav' A 1", 1},
      {"cave-dump " + set + "U 1", 1},
      {"cave-dump " + set + "20 1", 1},
      {"cave-dump " + set + "A 0", 1},
      {"cave-dump " + set + "A 6", 1},
      {"cave-play " + set + "A 1 --seed 1 --moves RRx", 1},
      {"cave-raw " + set + "A 1 'no such folder/raw.bin'", 1},
      {"cave-dump " + set + "A", 2},
      {"cave-raw " + set + "A 1", 2},
      {"cave-play " + set + "A 1 --moves R", 2},
      {"cave-play " + set + "A 1 --seed 4294967296 --moves R", 2},
      {"cave-play " + set + "A 1 --seed -1 --moves R", 2},
      {"cave-play " + set + "A 1 --seed 1 --moves R --fast", 2},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    // A failing command must leave standard output empty, so a caller never takes part of a result
    // for a whole one.
    EXPECT_EQ(run.output, "") << c.arguments;
  }
  // 4294967295 is the largest 32-bit value, one below the seed refused above.
  EXPECT_EQ(RunTool("cave-play " + set + "A 1 --seed 4294967295 --moves .").status, 0);
}

TEST_F(CaveTool, NamesTheDamagedRecord) {
  std::vector<uint8_t> damaged = BuildCaveSet('2', {TestCaveRecord{}});
  damaged[2 + 2 * 3] = 0xF0;  // cave D points past the end
  WriteBytes("tool damaged D.cav", damaged);
  // The order of the redirections matters: standard error goes to the pipe first, and only then is
  // standard output dropped. The other way round both would be lost. RunTool cannot serve here
  // because it discards the message.
  const std::string command =
      std::string("'") + GRAVLOX_TOOL_PATH + "' cave-dump 'tool damaged D.cav' D 1 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  // fgets keeps the newline, which is why the expected text ends with one.
  ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
  pclose(pipe);
  EXPECT_EQ(std::string(line),
            "cave record D of 'tool damaged D.cav' is damaged: it runs past the end of the "
            "file\n");
}

}  // namespace
