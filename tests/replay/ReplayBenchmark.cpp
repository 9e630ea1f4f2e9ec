// What replays cost the game: the rule hash the recorder takes after every tick, and the
// headless check of a finished attempt, which the game runs before it takes a record.
#include <benchmark/benchmark.h>

#include "platform/core/GameRandom.h"
#include "tests/replay/ReplayTestSupport.h"

namespace {

void BM_RuleHashAfterATick(benchmark::State& state) {
  Cave cave;
  cave.caveSetData = GameCaveSet();
  GameRandom::Seed(1001);
  cave.StartCave(0, 0);
  for (int i = 0; i < 30; ++i) cave.Advance(1.0);
  for (auto _ : state) benchmark::DoNotOptimize(cave.RuleHash());
}
BENCHMARK(BM_RuleHashAfterATick);

// The longest stored solution, checked as the game checks a new record.
void BM_CheckLongestSolution(benchmark::State& state) {
  const std::vector<uint8_t> set = GameCaveSet();
  StoredSolution longest;
  for (const StoredSolution& solution : GameSolutions()) {
    if (solution.moves.size() > longest.moves.size()) longest = solution;
  }
  const Replay replay = ReplayOfSolution(set, longest);
  std::vector<std::string> reasons;
  for (auto _ : state) benchmark::DoNotOptimize(CheckReplay(replay, set, &reasons));
  state.counters["ticks"] = static_cast<double>(replay.ticks.size());
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(replay.ticks.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CheckLongestSolution)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
