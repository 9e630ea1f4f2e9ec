// cave-build and cave-solve run as a cave author runs them: a directory of sources compiled
// into a set (and refused, with the file and line, when a source is bad), and a way found by
// cave-solve that cave-play then plays to the exit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cave/Cave.h"
#include "cave/CaveSource.h"
#include "platform/core/Sha256.h"
#include "replay/CaveNames.h"
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using ToolRun = CommandRun;

// Runs gravlox-tool with the given arguments (already quoted); `streams` picks what is read.
ToolRun RunTool(const std::string& arguments, const char* streams = "2>/dev/null") {
  return RunCommand(std::string("'") + GRAVLOX_TOOL_PATH + "' " + arguments + " " + streams);
}

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps the bytes of a set as they are. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search goes on after the inserted text, so a replacement that contains the searched text
  // does not loop forever.
  for (size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

std::string SourceOf(char letter) {
  return std::string("cave ") + letter + " \"Lane\"\n" +
         "magic-wall-time 0\njewel-value 1\nextra-jewel-value 2\n"
         "level 1 seed 1 jewels 1 time 9\nlevel 2 seed 2 jewels 2 time 9\n"
         "level 3 seed 3 jewels 3 time 9\nlevel 4 seed 4 jewels 4 time 9\n"
         "level 5 seed 5 jewels 5 time 9\n"
         "random jewel 30\n"
         "point entrance at 2,2\npoint exit at 30,15\n";
}

class CaveToolsCommand : public testing::Test {
 protected:
  void SetUp() override {
    // Tests change the sources of caves C and D, so each one starts from a fresh folder.
    fs::remove_all(sources);
    fs::create_directories(sources);
    for (char letter = 'A'; letter <= 'T'; ++letter) {
      std::ofstream(sources / (std::string(1, letter) + ".cave")) << SourceOf(letter);
    }
    // The refusal test takes a missing set file as proof that nothing was written, so an older one
    // must not be left here.
    fs::remove(setFile);
  }

  // Both paths hold a space, so they must be quoted in each command line.
  const fs::path sources = "cave sources";
  const fs::path setFile = "built set.cav";
};

TEST_F(CaveToolsCommand, BuildsTheSetThatTheCompilerAssembles) {
  ToolRun run = RunTool("cave-build '" + sources.string() + "' '" + setFile.string() + "'");
  ASSERT_EQ(run.status, 0);
  std::vector<uint8_t> expected;
  std::string error;
  ASSERT_TRUE(BuildCaveSetFromDirectory(sources.string(), expected, error)) << error;
  EXPECT_EQ(ReadFile(setFile), std::string(expected.begin(), expected.end()));
}

// The names go beside the set by the SHA-256 of each record, as the game looks them up.
TEST_F(CaveToolsCommand, WritesTheCavesNamesByTheirRecords) {
  // The added jewel makes cave C's record differ from the others. With equal records the hashes
  // would be equal too, and one key would have to stand for both "Lane" and "Deep Shaft".
  std::ofstream(sources / "C.cave")
      << ReplaceAll(SourceOf('C'), "\"Lane\"", "\"Deep Shaft\"") << "point jewel at 5,5\n";
  ToolRun run = RunTool("cave-build '" + sources.string() + "' '" + setFile.string() +
                        "' --names 'names.txt'");
  ASSERT_EQ(run.status, 0);
  CaveNames names;
  std::string error;
  ASSERT_TRUE(ParseCaveNames(ReadFile("names.txt"), &names, &error)) << error;
  Cave cave;
  const std::string set = ReadFile(setFile);
  cave.caveSetData.assign(set.begin(), set.end());
  auto nameOf = [&](int caveIndex) {
    const std::vector<uint8_t> record = cave.CaveRecordBytes(caveIndex);
    return names[Sha256Hex(record.data(), record.size())];
  };
  EXPECT_EQ(nameOf(0), "Lane");
  EXPECT_EQ(nameOf(2), "Deep Shaft");
  // A wrong command line ends with status 2, while a source that cannot be built ends with 1.
  EXPECT_EQ(RunTool("cave-build '" + sources.string() + "' out.cav --nomes x").status, 2);
  // SetUp does not clear this file.
  fs::remove("names.txt");
}

TEST_F(CaveToolsCommand, RefusesABadSourceWithItsFileAndLineAndWritesNothing) {
  std::ofstream(sources / "C.cave", std::ios::app) << "point boulder at 3,30\n";
  // The order of the redirections matters: stderr goes to the pipe first and only then is stdout
  // dropped, so the output holds the error messages alone.
  ToolRun run = RunTool("cave-build '" + sources.string() + "' '" + setFile.string() + "'",
                        "2>&1 >/dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, (sources / "C.cave").string() +
                            ":13: the position 3,30 lies outside the 40 x 22 cave\n");
  EXPECT_FALSE(fs::exists(setFile));

  fs::remove(sources / "C.cave");
  run = RunTool("cave-build '" + sources.string() + "' '" + setFile.string() + "'",
                "2>&1 >/dev/null");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "cave C has no source\n");
  EXPECT_EQ(RunTool("cave-build only-one-argument").status, 2);
}

TEST_F(CaveToolsCommand, CaveSolveFindsAWayThatCavePlayTakesToTheExit) {
  ASSERT_EQ(RunTool("cave-build '" + sources.string() + "' '" + setFile.string() + "'").status, 0);
  ToolRun solve = RunTool("cave-solve '" + setFile.string() + "' B 3 --seed 12 --beam 40");
  ASSERT_EQ(solve.status, 0);
  // The cut below relies on this prefix of six characters: in "moves abc" and a newline, the
  // newline is at 9, and 9 - 6 = 3 characters are taken.
  ASSERT_EQ(solve.output.rfind("moves ", 0), 0u) << solve.output;
  const std::string moves = solve.output.substr(6, solve.output.find('\n') - 6);
  // Cave, level and seed must match those given to cave-solve, since the moves were found for that
  // one play.
  ToolRun play =
      RunTool("cave-play '" + setFile.string() + "' B 3 --seed 12 --moves '" + moves + "'");
  ASSERT_EQ(play.status, 0);
  EXPECT_NE(play.output.find(" exit=1 "), std::string::npos) << play.output;

  // With its exit walled in steel, cave D has no way out, and cave-solve says so.
  std::ofstream(sources / "D.cave", std::ios::app)
      << "filled steel at 25,10 size 11x11 fill steel\npoint exit at 30,15\n";
  // cave-solve reads the built set and not the sources, so the change needs a new build.
  ASSERT_EQ(RunTool("cave-build '" + sources.string() + "' '" + setFile.string() + "'").status, 0);
  ToolRun stuck =
      RunTool("cave-solve '" + setFile.string() + "' D 1 --seed 1 --beam 10 --ticks 60");
  // Finding no way is status 1, apart from the 2 of a wrong command line.
  EXPECT_EQ(stuck.status, 1);
  EXPECT_EQ(stuck.output.rfind("no solution for cave D level 1 within 60 ticks", 0), 0u)
      << stuck.output;
  EXPECT_EQ(RunTool("cave-solve '" + setFile.string() + "' D 1").status, 2);  // no seed
}

}  // namespace
