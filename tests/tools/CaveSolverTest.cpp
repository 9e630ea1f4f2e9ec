// The cave solver on small caves of its own: it finds a way to the exit that replays through
// the cave rules, follows the waypoints it is given, and gives up on a sealed exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cave/Cave.h"
#include "cave/CaveSource.h"
#include "platform/core/GameRandom.h"
#include "tools/CaveSolver.h"
#include "tools/CaveToolSupport.h"

namespace {

// A steel block with one small room: two jewels, a boulder to fall past and, in cave A, an
// exit at the end of the room; in cave B the exit is sealed in the steel.
std::string RoomCave(char letter, const char* exitAt) {
  return std::string("cave ") + letter + " \"Room\"\n" +
         "magic-wall-time 0\njewel-value 1\nextra-jewel-value 1\n"
         "level 1 seed 1 jewels 2 time 10\nlevel 2 seed 2 jewels 2 time 10\n"
         "level 3 seed 3 jewels 2 time 10\nlevel 4 seed 4 jewels 2 time 10\n"
         "level 5 seed 5 jewels 2 time 10\n"
         "filled steel at 1,1 size 38x20 fill steel\n"
         "filled earth at 5,5 size 10x4 fill earth\n"
         "point jewel at 8,6\npoint jewel at 12,8\npoint boulder at 10,5\n"
         "point entrance at 5,6\n"
         "point exit at " +
         exitAt + "\n";
}

class CaveSolverTest : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<CompiledCave> caves(20);
    std::string error;
    for (int i = 0; i < 20; ++i) {
      const char letter = static_cast<char>('A' + i);
      ASSERT_TRUE(CompileCaveSource("room.cave", RoomCave(letter, i == 1 ? "30,15" : "14,7"),
                                    caves[i], error))
          << error;
    }
    std::vector<uint8_t> set;
    ASSERT_TRUE(AssembleCaveSet(caves, set, error)) << error;
    FILE* out = std::fopen(kSetPath, "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(set.data(), 1, set.size(), out), set.size());
    std::fclose(out);
  }

  // Starts a cave as cave-play does; returns the generator state right after the start.
  uint32_t Start(Cave& cave, int index, uint32_t seed) {
    GameRandom::Seed(seed);
    EXPECT_TRUE(cave.LoadCaveSet(kSetPath));
    EXPECT_TRUE(cave.StartCave(index, 0));
    return GameRandom::State();
  }

  // Starts cave `index` with `seed` and searches it.
  SolveResult Solve(int index, uint32_t seed, int beamWidth, int maxTicks,
                    std::vector<int> waypoints = {}) {
    Cave cave;
    const uint32_t random = Start(cave, index, seed);
    SolveLimits limits;
    limits.beamWidth = beamWidth;
    limits.maxTicks = maxTicks;
    limits.waypoints = std::move(waypoints);
    return SolveCave(cave, random, limits);
  }

  static constexpr const char* kSetPath = "solver_rooms.cav";
};

TEST_F(CaveSolverTest, FindsAWayThatReplaysToTheExit) {
  SolveResult result = Solve(0, 77, 50, 200);
  ASSERT_TRUE(result.found);
  EXPECT_GT(result.moves.size(), 20u);  // the hero is born after 20 ticks

  Cave replay;
  Start(replay, 0, 77);
  ASSERT_TRUE(ReplayReachesExit(replay, result.moves));
  EXPECT_EQ(replay.jewelsCollected, 2);
  // One move fewer does not get there.
  Cave shorter;
  Start(shorter, 0, 77);
  EXPECT_FALSE(ReplayReachesExit(shorter, result.moves.substr(0, result.moves.size() - 1)));
}

TEST_F(CaveSolverTest, LeadsTheHeroThroughItsWaypoints) {
  const int corner = 8 * Cave::kPlayWidth + 5;  // the room's far corner below the entrance
  SolveResult result = Solve(0, 5, 50, 300, {corner});
  ASSERT_TRUE(result.found);

  Cave replay;
  Start(replay, 0, 5);
  bool visited = false;
  for (char move : result.moves) {
    replay.UpdateRequest(RequestOfMove(move));
    replay.Advance(1.0);
    visited = visited || replay.cells[corner].tile == Tunko;
  }
  EXPECT_TRUE(replay.exitReached);
  EXPECT_TRUE(visited);
}

TEST_F(CaveSolverTest, GivesUpOnASealedExitWithinItsLimits) {
  SolveResult result = Solve(1, 3, 20, 120);
  EXPECT_FALSE(result.found);
  EXPECT_TRUE(result.moves.empty());
  EXPECT_LE(result.layersSearched, 120);
}

TEST(CaveSolverMoves, MoveCharactersAreTheRequestsOfCavePlay) {
  EXPECT_EQ(RequestOfMove('U'), 0);
  EXPECT_EQ(RequestOfMove('R'), 2);
  EXPECT_EQ(RequestOfMove('D'), 4);
  EXPECT_EQ(RequestOfMove('L'), 6);
  EXPECT_EQ(RequestOfMove('l'), 6 | 0x80);
  EXPECT_EQ(RequestOfMove('.'), 8);
  EXPECT_EQ(RequestOfMove('x'), -1);
}

}  // namespace
