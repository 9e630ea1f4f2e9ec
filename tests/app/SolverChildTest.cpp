// "Solvable?" with the real gravlox-tool in a child process: an answer for a cave it solves and
// one it cannot, and a long search killed at once.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/editor/CaveEditModel.h"
#include "app/editor/SolverChild.h"
#include "tests/cave/CaveSetBuilder.h"
#include "tests/support/ScratchFolder.h"

namespace {

const std::string kTool = GRAVLOX_TOOL_PATH;

// Cave A: the entrance at 2,2 and the exit two cells right, no jewels needed; `walled` shuts
// the exit in with steel.
std::string WriteSet(const std::string& folder, bool walled) {
  TestCaveRecord record;
  for (int level = 0; level < 5; ++level) record.levelTime[level] = 100;
  record.objects = Objects({stream2::Point(0x25, 2, 2), stream2::Point(0x04, 2, 5)});
  if (walled) {
    for (int x : {4, 6})
      record.objects = Objects({record.objects, stream2::Line(0x07, 1, x, 4, 3)});
    record.objects =
        Objects({record.objects, stream2::Point(0x07, 1, 5), stream2::Point(0x07, 3, 5)});
  }
  record.objects = Objects({record.objects, stream2::End()});
  const std::string path = folder + (walled ? "/walled.cav" : "/open.cav");
  WriteBytes(path, BuildCaveSet('2', {record}));
  return path;
}

// Polls as the frames do until the child has ended; false after 60 s.
bool PollUntilDone(SolverChild& solver) {
  for (int i = 0; i < 6000; ++i) {
    if (solver.Poll()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

SolveRequest Request(const std::string& set, int ticks = 300) {
  SolveRequest request;
  request.tool = kTool;
  request.setPath = set;
  request.ticks = ticks;
  return request;
}

TEST(SolverChild, FindsTheToolBesideTheGame) {
  const std::string game = std::filesystem::path(kTool).parent_path().parent_path() / "app/gravlox";
  EXPECT_EQ(FindCaveTool(game), std::filesystem::weakly_canonical(kTool).string());
  EXPECT_EQ(FindCaveTool("/nowhere/gravlox"), "");
}

TEST(SolverChild, AnswersSolvedOrNoneFound) {
  ScratchFolder folder;
  SolverChild solver;
  std::string error;
  ASSERT_TRUE(solver.Start(Request(WriteSet(folder.Path(), false)), error)) << error;
  EXPECT_TRUE(solver.Running());
  ASSERT_TRUE(PollUntilDone(solver));
  EXPECT_TRUE(solver.Solved());
  EXPECT_NE(solver.Moves().find('R'), std::string::npos) << solver.Moves();
  EXPECT_EQ(solver.Answer(),
            "solved in " + std::to_string(solver.Moves().size()) + " ticks, seed 1");

  ASSERT_TRUE(solver.Start(Request(WriteSet(folder.Path(), true), 60), error)) << error;
  ASSERT_TRUE(PollUntilDone(solver));
  EXPECT_FALSE(solver.Solved());
  EXPECT_EQ(solver.Answer(), "none found within 60 ticks at beam 400");

  SolveRequest missing = Request(folder.Path() + "/none.cav");
  ASSERT_TRUE(solver.Start(missing, error));
  ASSERT_TRUE(PollUntilDone(solver));
  EXPECT_EQ(solver.Answer(), "the solver failed");
  missing.tool = folder.Path() + "/no-tool";
  EXPECT_FALSE(solver.Start(missing, error));
  EXPECT_NE(error.find("cannot start"), std::string::npos);
}

TEST(SolverChild, AnEditKillsALongSearchAtOnce) {
  SolveRequest slow = Request(GRAVLOX_CAVE_SET, 100000);
  slow.caveIndex = 15;  // cave P, the grand tour, with a very wide beam: minutes of work
  slow.beam = 100000;
  std::ifstream in(GRAVLOX_CAVE_SET, std::ios::binary);
  const std::vector<uint8_t> set{std::istreambuf_iterator<char>(in), {}};
  CaveEditModel model;
  std::string error;
  ASSERT_TRUE(model.Load(set, 15, error)) << error;
  SolverChild solver;
  ASSERT_TRUE(solver.Start(slow, error)) << error;
  solver.LooksAt(model.Revision());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(solver.Poll());
  EXPECT_FALSE(solver.StopIfEdited(model.Revision()));
  EXPECT_TRUE(solver.Running());
  const pid_t child = solver.Pid();
  ASSERT_TRUE(model.Insert(0, {.kind = CaveObjectKind::Point, .code = 0x01, .x = 5, .y = 5}).done);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(solver.StopIfEdited(model.Revision()));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
  EXPECT_FALSE(solver.Running());
  // The killed child is collected by later polls, never waited for.
  bool gone = false;
  for (int i = 0; i < 200 && !gone; ++i) {
    solver.Poll();
    gone = kill(child, 0) != 0 && errno == ESRCH;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
}

}  // namespace
