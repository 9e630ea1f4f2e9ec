// The cave engine holds to its committed traces: for every stored solution and a table of
// random plays, `gravlox-tool cave-play --trace` prints exactly what it printed when the hashes
// were made (data/caves/trace-hashes.sh). Work beside the rules must not move a single tick.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"

namespace {

struct TracedPlay {
  int line = 0;
  std::string cave, level, seed, moves, hash;
};

std::vector<TracedPlay> ReadTracedPlays() {
  std::vector<TracedPlay> plays;
  std::ifstream in(GRAVLOX_TRACE_HASHES);
  EXPECT_TRUE(in) << GRAVLOX_TRACE_HASHES;
  std::string text;
  for (int lineNumber = 1; std::getline(in, text); ++lineNumber) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    TracedPlay play;
    play.line = lineNumber;
    std::string seedWord, movesWord, hashWord;
    words >> play.cave >> play.level >> seedWord >> play.seed >> movesWord >> play.moves >>
        hashWord >> play.hash;
    EXPECT_TRUE(words && seedWord == "seed" && movesWord == "moves" && hashWord == "sha256" &&
                play.hash.size() == 64)
        << "line " << lineNumber << ": " << text;
    plays.push_back(play);
  }
  return plays;
}

TEST(CaveTraces, EveryPlayPrintsTheTraceItsHashWasMadeFrom) {
  const std::vector<TracedPlay> plays = ReadTracedPlays();
  ASSERT_GE(plays.size(), 140u);
  for (const TracedPlay& play : plays) {
    const CommandRun run =
        RunCommand(std::string("'") + GRAVLOX_TOOL_PATH + "' cave-play '" + GRAVLOX_CAVE_SET +
                   "' " + play.cave + " " + play.level + " --seed " + play.seed + " --moves '" +
                   play.moves + "' --trace | sha256sum");
    ASSERT_EQ(run.status, 0) << "line " << play.line;
    EXPECT_EQ(run.output.substr(0, 64), play.hash)
        << "line " << play.line << ": cave " << play.cave << " level " << play.level;
  }
}

}  // namespace
