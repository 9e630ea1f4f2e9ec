// gravlox-tool cave-solve: searches for a move string that takes the hero through a cave to
// its exit, and prints it in the form cave-play reads.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"
#include "tools/CaveSolver.h"
#include "tools/CaveToolSupport.h"
#include "tools/ToolCommand.h"

namespace {

// Turns the arguments into a start position and limits, lets SolveCave search from there, and
// replays the answer on an untouched copy of the cave before printing it. Search and replay begin
// from the same saved generator state, because random draws are part of the play. Only the moves
// of a confirmed solution go to standard output as a "moves" line.
int Usage() {
  std::fprintf(stderr,
               "usage: gravlox-tool cave-solve SET CAVE LEVEL --seed N [--beam W] [--ticks T] "
               "[--via X,Y;...]\n");
  return kToolUsageError;
}

bool ParseUnsigned(const char* text, unsigned long long largest, unsigned long long& value) {
  // Requiring a leading digit refuses the signs and spaces that strtoull would accept, such as
  // "-1".
  if (text == nullptr || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  // A number too big for 64 bits comes back as the largest value, which the callers' limits then
  // refuse.
  return *end == '\0' && value <= largest;
}

// "X,Y;X,Y;...": cells of the 40-column cave as linear indices.
bool ParseWaypoints(const char* text, std::vector<int>& waypoints) {
  std::string rest = text;
  while (!rest.empty()) {
    size_t end = rest.find(';');
    std::string item = rest.substr(0, end);
    // The %n count shows how much of the item was read: "3,4x" reads 3 of its 4 characters and is
    // refused.
    int x = -1, y = -1, used = 0;
    if (std::sscanf(item.c_str(), "%d,%d%n", &x, &y, &used) != 2 ||
        used != static_cast<int>(item.size()) || x < 0 || x >= Cave::kPlayWidth || y < 0 ||
        y >= Cave::kPlayHeight) {
      return false;
    }
    // On 40 columns, "5,2" becomes 2 * 40 + 5 = 85.
    waypoints.push_back(y * Cave::kPlayWidth + x);
    // One trailing semicolon is accepted, since nothing is left to read, but an empty item between
    // two is not.
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
  }
  return true;
}

int Run(int argc, char** argv) {
  if (argc < 4) return Usage();
  const char* setPath = argv[1];
  unsigned long long seed = 0, beam = 400, ticks = 1500;
  bool seedGiven = false;
  std::vector<int> waypoints;
  // Every option here takes a value, so they are read in pairs.
  for (int i = 4; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage();
    // Stays false for an unknown option, which then ends in the usage text.
    bool ok = false;
    if (std::strcmp(argv[i], "--seed") == 0) {
      ok = ParseUnsigned(argv[i + 1], 4294967295ull, seed);
      seedGiven = ok;
    } else if (std::strcmp(argv[i], "--beam") == 0) {
      ok = ParseUnsigned(argv[i + 1], 100000, beam) && beam > 0;
    } else if (std::strcmp(argv[i], "--via") == 0) {
      // A repeated --via adds its cells after the earlier ones.
      ok = ParseWaypoints(argv[i + 1], waypoints);
    } else if (std::strcmp(argv[i], "--ticks") == 0) {
      ok = ParseUnsigned(argv[i + 1], 100000, ticks) && ticks > 0;
    }
    if (!ok) return Usage();
  }
  if (!seedGiven) return Usage();

  GameRandom::Seed(static_cast<uint32_t>(seed));
  Cave cave;
  if (!StartCaveFromArguments(cave, setPath, argv[2], argv[3])) return kToolFailed;
  // Copied before the search because the replay advances its cave, while the original is still
  // read for the messages.
  Cave replay = cave;
  // Taken after the start, so it includes any draws the start made.
  const uint32_t startRandom = GameRandom::State();

  SolveLimits limits;
  // Both values were capped at 100000, so they fit an int.
  limits.beamWidth = static_cast<int>(beam);
  limits.maxTicks = static_cast<int>(ticks);
  limits.waypoints = waypoints;
  SolveResult result = SolveCave(cave, startRandom, limits);
  if (!result.found) {
    std::printf(
        "no solution for cave %c level %d within %d ticks at beam width %d "
        "(%ld positions)\n",
        'A' + cave.caveIndex, cave.level + 1, limits.maxTicks, limits.beamWidth, result.positions);
    std::fprintf(stderr, "best try, %d ticks: %s\n", result.layersSearched,
                 result.bestMoves.c_str());
    return kToolFailed;
  }
  // The answer must hold when played from the start exactly as cave-play plays it.
  GameRandom::Seed(startRandom);
  // The generator was set back just above, as the search has moved it on.
  if (!ReplayReachesExit(replay, result.moves)) {
    std::fprintf(stderr, "cave-solve: the solution found does not replay to the exit\n");
    return kToolFailed;
  }
  std::printf("moves %s\n", result.moves.c_str());
  std::fprintf(stderr, "cave %c level %d: %zu ticks, %ld positions searched\n",
               'A' + cave.caveIndex, cave.level + 1, result.moves.size(), result.positions);
  return kToolOk;
}

}  // namespace

const ToolCommand kCaveSolveCommand{
    "cave-solve", "SET CAVE LEVEL --seed N [--beam W] [--ticks T] [--via X,Y;...]",
    "searches for a move string that reaches the cave's exit", &Run};
