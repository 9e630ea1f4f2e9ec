// The cost of the editor's work after each change, on the game's busiest cave: the change with
// the house rules checked at all five levels, the preview decoded, and the last writers of every
// cell for a right click.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/editor/CaveEditModel.h"

namespace {

CaveEditModel GrandTour() {
  std::ifstream in(GRAVLOX_CAVE_SET, std::ios::binary);
  const std::vector<uint8_t> set{std::istreambuf_iterator<char>(in), {}};
  CaveEditModel model;
  std::string error;
  if (!model.Load(set, 15, error)) std::abort();  // cave P
  return model;
}

void BM_ChangeAndHouseRules(benchmark::State& state) {
  CaveEditModel model = GrandTour();
  const CaveObject point{.kind = CaveObjectKind::Point, .code = 0x14, .x = 9, .y = 9};
  for (auto _ : state) {
    model.Insert(model.Objects().size(), point);
    benchmark::DoNotOptimize(model.HouseRuleFaults());
    model.Undo();
  }
}
BENCHMARK(BM_ChangeAndHouseRules);

void BM_DecodePreview(benchmark::State& state) {
  CaveEditModel model = GrandTour();
  Cave cave;
  for (auto _ : state) {
    model.Decode(2, cave);
    benchmark::DoNotOptimize(cave.rawGrid[100]);
  }
}
BENCHMARK(BM_DecodePreview);

void BM_LastWriters(benchmark::State& state) {
  CaveEditModel model = GrandTour();
  for (auto _ : state) benchmark::DoNotOptimize(model.LastWriters(2));
}
BENCHMARK(BM_LastWriters);

}  // namespace

BENCHMARK_MAIN();
