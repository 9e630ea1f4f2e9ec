// The cave's play state as one value: a play saved mid-way and restored runs on exactly as one
// never saved, every rule field moves the rule hash (and only those), and the same requests
// give the same hashes whatever the frame rate. Plays the game's own caves with their stored
// solutions, which push boulders, meet creatures, slime and amoeba.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"

namespace {

// Replays stored solutions and compares whole runs. SolutionOf finds the moves, StartSolution
// loads the set, seeds the generator and starts the cave, and PlayMove turns each move into one
// request and one tick. The runs are judged by a text trace per tick, by equality of saved states,
// or by the rule hash. GameRandom is shared by the caves in a test, so runs follow one after the
// other and each begins by seeding it.
struct StoredSolution {
  int caveIndex = 0;
  int level = 0;
  uint32_t seed = 0;
  std::string moves;
};

// The stored solution of a cave ('A' .. 'T') at level 1 .. 5, from "A 1 seed 1001 moves ...".
StoredSolution SolutionOf(char cave, int level) {
  std::ifstream in(GRAVLOX_CAVE_SOLUTIONS);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string letter, seedWord, movesWord;
    StoredSolution solution;
    // A line with too few words, or with no number where one belongs, puts the stream into a
    // failed state, and the test below skips it.
    words >> letter >> solution.level >> seedWord >> solution.seed >> movesWord >> solution.moves;
    if (words && letter.size() == 1 && letter[0] == cave && solution.level == level) {
      solution.caveIndex = cave - 'A';
      // The file counts levels from 1, StartCave from 0.
      solution.level = level - 1;
      return solution;
    }
  }
  // Marks the test as failed without stopping it; the caller then gets a solution with no moves.
  ADD_FAILURE() << "no stored solution for " << cave << "/" << level;
  return {};
}

void StartSolution(Cave& cave, const StoredSolution& solution) {
  // A failed ASSERT leaves this helper only, and the calling test carries on with a cave that has
  // not started.
  ASSERT_TRUE(cave.LoadCaveSet(GRAVLOX_CAVE_SET)) << GRAVLOX_CAVE_SET;
  GameRandom::Seed(solution.seed);
  ASSERT_TRUE(cave.StartCave(solution.caveIndex, solution.level));
}

// One tick per move; after each tick the dump, the counters, the request state and the hash.
std::string TraceTick(const Cave& cave) {
  std::ostringstream out;
  // The generator state and the hash are part of the trace, so two plays that look alike but have
  // drifted apart inside still differ.
  out << cave.DumpString() << cave.score << ' ' << cave.jewelsCollected << ' ' << cave.input << ' '
      << cave.queuedInput << ' ' << cave.performedMove << ' ' << cave.heroX << ' ' << cave.heroY
      << ' ' << GameRandom::State() << ' ' << cave.RuleHash() << '\n';
  return out.str();
}

void PlayMove(Cave& cave, char move) {
  // Must come before Advance, whose full tick acts on it.
  cave.UpdateRequest(RequestOfMove(move));
  cave.Advance(1.0);
}

const char kCavesWithEveryRule[] = {'C', 'F', 'G', 'J', 'M', 'N'};

TEST(CavePlayState, APlaySavedAndRestoredMidWayRunsOnAsOneNeverSaved) {
  for (char letter : kCavesWithEveryRule) {
    const StoredSolution solution = SolutionOf(letter, 1);
    // Halfway, so that there is play to restore and play left to run on.
    const size_t saveAt = solution.moves.size() / 2;
    Cave straight;
    StartSolution(straight, solution);
    std::string straightTrace;
    for (char move : solution.moves) {
      PlayMove(straight, move);
      straightTrace += TraceTick(straight);
    }

    Cave interrupted;
    StartSolution(interrupted, solution);
    std::string interruptedTrace;
    for (size_t i = 0; i < solution.moves.size(); ++i) {
      if (i == saveAt) {
        const CavePlayState saved = interrupted.SavePlay();
        // These moves are not traced. They disturb the grid, the counters and the shared
        // generator, so that RestorePlay has something to undo.
        for (char wander : std::string("RRRRDDDDLLLLUUUUrrdd.....")) PlayMove(interrupted, wander);
        EXPECT_FALSE(interrupted.SavePlay() == saved) << letter;
        interrupted.RestorePlay(saved);
        EXPECT_TRUE(interrupted.SavePlay() == saved) << letter;
      }
      // Goes on with the very move at which the play was saved, so the trace gets one entry for
      // each move, as in the straight run.
      PlayMove(interrupted, solution.moves[i]);
      interruptedTrace += TraceTick(interrupted);
    }
    // Compares every tick, so a difference that evens out before the end is found as well.
    EXPECT_EQ(interruptedTrace, straightTrace) << letter;
    EXPECT_TRUE(interrupted.exitReached) << letter;
    EXPECT_TRUE(interrupted.SavePlay() == straight.SavePlay()) << letter;
  }
}

struct FieldChange {
  const char* field;
  bool ruleField;  // moves the rule hash; every change breaks the equality of the state
  // Alters one thing in a running cave, usually by flipping a bit or adding a step, so that the
  // new value is sure to differ from the old.
  std::function<void(Cave&)> change;
};

CaveCell& MiddleCell(Cave& cave) {
  // Row 10, column 20.
  return cave.cells[cave.width * 10 + 20];
}

TEST(CavePlayState, EveryRuleFieldMovesTheHashAndMotionDoesNot) {
  const std::vector<FieldChange> changes = {
      {"tile", true, [](Cave& c) { MiddleCell(c).tile ^= 1; }},
      {"dir", true, [](Cave& c) { MiddleCell(c).dir ^= 1; }},
      {"born", true, [](Cave& c) { MiddleCell(c).born ^= 1; }},
      {"falling", true, [](Cave& c) { MiddleCell(c).falling ^= 1; }},
      {"landed", true, [](Cave& c) { MiddleCell(c).landed ^= 1; }},
      {"performedMove", true, [](Cave& c) { c.performedMove ^= 2; }},
      {"lastDirection", true, [](Cave& c) { c.lastDirection ^= 2; }},
      {"cornerAssist", true, [](Cave& c) { c.cornerAssist ^= 1; }},
      {"ticksPlayed", true, [](Cave& c) { ++c.ticksPlayed; }},
      {"jewelsCollected", true, [](Cave& c) { ++c.jewelsCollected; }},
      {"score", true, [](Cave& c) { ++c.score; }},
      {"amoebaLimit", true, [](Cave& c) { ++c.amoebaLimit; }},
      {"amoebaCount", true, [](Cave& c) { ++c.amoebaCount; }},
      {"amoebaEnclosed", true, [](Cave& c) { c.amoebaEnclosed ^= 1; }},
      {"slimeMask", true, [](Cave& c) { c.slimeMask ^= 4; }},
      {"timeLeft", true, [](Cave& c) { ++c.timeLeft; }},
      {"jewelsNeeded", true, [](Cave& c) { ++c.jewelsNeeded; }},
      {"magicWallTime", true, [](Cave& c) { ++c.magicWallTime; }},
      {"jewelValue", true, [](Cave& c) { ++c.jewelValue; }},
      {"extraJewelValue", true, [](Cave& c) { ++c.extraJewelValue; }},
      {"caveIndex", true, [](Cave& c) { ++c.caveIndex; }},
      {"level", true, [](Cave& c) { ++c.level; }},
      {"exitReached", true, [](Cave& c) { c.exitReached ^= 1; }},
      {"randomState", true, [](Cave& c) { c.randomState ^= 0x100; }},
      {"GameRandom", true, [](Cave&) { GameRandom::Next(); }},
      {"shift", false, [](Cave& c) { MiddleCell(c).shift -= 0.5; }},
      {"angle", false, [](Cave& c) { MiddleCell(c).angle += 45.0; }},
      {"clipped", false, [](Cave& c) { MiddleCell(c).clipped ^= 1; }},
      {"growing", false, [](Cave& c) { MiddleCell(c).growing ^= 1; }},
      {"ghostTile", false, [](Cave& c) { MiddleCell(c).ghostTile ^= 1; }},
      {"ghostDir", false, [](Cave& c) { MiddleCell(c).ghostDir ^= 1; }},
      {"ghostShift", false, [](Cave& c) { MiddleCell(c).ghostShift -= 0.5; }},
      {"ghostAngle", false, [](Cave& c) { MiddleCell(c).ghostAngle += 45.0; }},
      {"ghostEaten", false, [](Cave& c) { MiddleCell(c).ghostEaten ^= 1; }},
      {"tickFraction", false, [](Cave& c) { c.tickFraction += 0.25; }},
      {"elapsedTicks", false, [](Cave& c) { c.elapsedTicks += 0.25; }},
      {"heroX", false, [](Cave& c) { c.heroX += 0.25; }},
      {"heroY", false, [](Cave& c) { c.heroY += 0.25; }},
      {"input", false, [](Cave& c) { c.input ^= 2; }},
      {"queuedInput", false, [](Cave& c) { c.queuedInput ^= 2; }},
  };
  const StoredSolution solution = SolutionOf('J', 1);
  Cave cave;
  StartSolution(cave, solution);
  // Forty moves bring the cave into the middle of a play; the solution must be at least that long.
  for (size_t i = 0; i < 40; ++i) PlayMove(cave, solution.moves[i]);
  const CavePlayState before = cave.SavePlay();
  const uint64_t hashBefore = cave.RuleHash();
  for (const FieldChange& change : changes) {
    // Every change starts from the same state, so the changes do not add up and a wrong result
    // points to its own field. This also puts the generator back after the entry that draws from
    // it.
    cave.RestorePlay(before);
    change.change(cave);
    // Works in both directions: a rule field missing from the hash fails, and so does a field of
    // pure motion that has got into it.
    EXPECT_EQ(cave.RuleHash() != hashBefore, change.ruleField) << change.field;
    // Fields outside the hash still belong to the saved state, otherwise a restored play would
    // draw or queue differently.
    EXPECT_FALSE(cave.SavePlay() == before) << change.field;
  }
  cave.RestorePlay(before);
  // Undoes the last change as well and shows that the hash depends on nothing RestorePlay leaves
  // behind.
  EXPECT_EQ(cave.RuleHash(), hashBefore);
}

// Plays the moves with `framesPerTick` frames of equal length to each tick (the frame writes
// its request every frame, as the game does) and returns the rule hash after every tick.
std::vector<uint64_t> HashesAtFrameLength(const StoredSolution& solution, double frameTicks) {
  Cave cave;
  StartSolution(cave, solution);
  std::vector<uint64_t> hashes;
  for (char move : solution.moves) {
    bool ticked = false;
    // Repeats the move's request frame by frame until Advance reports a tick, so a move lasts
    // exactly as long as its tick. At 0.5 ticks a frame that is two frames.
    while (!ticked) {
      cave.UpdateRequest(RequestOfMove(move));
      ticked = cave.Advance(frameTicks);
    }
    hashes.push_back(cave.RuleHash());
    // Moves after the exit are not played, which makes the result shorter than the solution if the
    // exit comes early.
    if (cave.exitReached) break;
  }
  return hashes;
}

TEST(CavePlayState, TheSamePlayAtAnyFrameRateEndsWithTheSameHash) {
  for (char letter : kCavesWithEveryRule) {
    const StoredSolution solution = SolutionOf(letter, 1);
    const std::vector<uint64_t> oneTickPerStep = HashesAtFrameLength(solution, 1.0);
    // Full length means that no tick was lost and that the exit did not cut the play short, so the
    // vectors compared below cover the whole solution.
    ASSERT_EQ(oneTickPerStep.size(), solution.moves.size()) << letter;
    // At 0.2 and 1/9 a summed clock stays a hair below 17 at the 17th tick.
    for (double frameTicks : {0.5, 1.0 / 3.0, 0.2, 0.1, 1.0 / 9.0, 0.037}) {
      // A length such as 0.037 does not divide a tick evenly, so ticks fall at changing points
      // within the frames. Whole vectors are compared, so the first tick that goes another way is
      // enough to fail.
      EXPECT_EQ(HashesAtFrameLength(solution, frameTicks), oneTickPerStep)
          << letter << " at " << frameTicks << " ticks a frame";
    }
  }
}

}  // namespace
