// Speed of the cave engine: decoding one cave from its record, and one tick of a busy cave
// (falling boulders and jewels, creatures, amoeba, slime and magic walls everywhere).
#include <benchmark/benchmark.h>

#include <chrono>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"
#include "tests/cave/CaveSetBuilder.h"

namespace {

// A format 2 record with a full random fill and a typical stream of thirty objects.
std::vector<uint8_t> TypicalCaveSet() {
  TestCaveRecord record;
  record.levelSeed[0] = 42;
  record.levelJewels[0] = 12;
  const uint8_t elements[4] = {0x10, 0x14, 0x00, 0x08};
  const uint8_t probabilities[4] = {80, 40, 30, 4};
  for (int k = 0; k < 4; ++k) {
    record.fillElement[k] = elements[k];
    record.fillProbability[k] = probabilities[k];
  }
  std::vector<uint8_t> objects;
  for (int i = 0; i < 6; ++i) {
    for (const std::vector<uint8_t>& object :
         {stream2::Line(0x02, 3 + 3 * i, 2, kDirRight, 20), stream2::Point(0x14, 2 + 3 * i, 30),
          stream2::Rectangle(0x03, 1 + 3 * i, 24, 3, 4),
          stream2::FilledRectangle(0x02, 2 + 3 * i, 33, 3, 4, 0x14),
          stream2::Raster(0x14, 1 + 3 * i, 5, 2, 4, 1, 3)}) {
      objects.insert(objects.end(), object.begin(), object.end());
    }
  }
  objects.push_back(0xFF);
  record.objects = objects;
  return BuildCaveSet('2', {record});
}

void BM_DecodeCave(benchmark::State& state) {
  Cave cave;
  cave.caveSetData = TypicalCaveSet();
  for (auto _ : state) {
    benchmark::DoNotOptimize(cave.StartCave(0, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DecodeCave);

// A 40 x 22 cave whose inner cells are drawn at random from a busy mix, half of the boulders
// and jewels falling, two ticks in so that everything is on the move.
Cave BusyCave() {
  Cave cave;
  cave.SetSize(40, 22);
  cave.cells.assign(880, CaveCell{});
  GameRandom::Seed(2024);
  struct Share {
    uint8_t element;
    int percent;
  };
  const Share mix[] = {{Boulder, 25},  {Jewel, 15},       {Space, 27}, {Earth, 10},
                       {Firefly, 5},   {Butterfly, 5},    {Amoeba, 6}, {Slime, 3},
                       {MagicWall, 2}, {ExpandingWall, 2}};
  for (int i = 0; i < 880; ++i) {
    CaveCell& cell = cave.cells[i];
    const int row = i / 40;
    const int column = i % 40;
    if (row == 0 || row == 21 || column == 0 || column == 39) {
      cell.tile = SteelWall;
      continue;
    }
    int pick = GameRandom::Next() % 100;
    for (const Share& share : mix) {
      if (pick < share.percent) {
        cell.tile = share.element;
        break;
      }
      pick -= share.percent;
    }
    if ((cell.tile == Boulder || cell.tile == Jewel) && GameRandom::Next() % 2) cell.falling = 1;
    if (cell.tile == Firefly || cell.tile == Butterfly) cell.dir = 2 * (GameRandom::Next() % 4);
  }
  cave.cells[41].tile = Tunko;
  cave.input = kDirRight;
  cave.Tick();
  cave.Tick();
  return cave;
}

// One tick from the same busy state every time (the copy is not timed).
void BM_TickBusyCave(benchmark::State& state) {
  const Cave busy = BusyCave();
  Cave cave = busy;
  int moving = 0;
  for (const CaveCell& cell : busy.cells) moving += cell.falling || cell.dir != kDirNone;
  for (auto _ : state) {
    cave.cells = busy.cells;
    cave.amoebaCount = busy.amoebaCount;
    cave.input = kDirRight;
    const auto start = std::chrono::steady_clock::now();
    cave.Tick();
    const auto end = std::chrono::steady_clock::now();
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["moving_cells"] = moving;
}
BENCHMARK(BM_TickBusyCave)->UseManualTime();

// The frame's whole step when a tick is due: tick, motion and hero position.
void BM_AdvanceBusyCave(benchmark::State& state) {
  const Cave busy = BusyCave();
  Cave cave = busy;
  for (auto _ : state) {
    cave.cells = busy.cells;
    cave.amoebaCount = busy.amoebaCount;
    cave.tickFraction = 0.0;
    const auto start = std::chrono::steady_clock::now();
    cave.Advance(1.0);
    const auto end = std::chrono::steady_clock::now();
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_AdvanceBusyCave)->UseManualTime();

// A frame between ticks: motion and hero position only.
void BM_AnimateBusyCave(benchmark::State& state) {
  Cave cave = BusyCave();
  for (auto _ : state) {
    cave.tickFraction = 0.0;
    benchmark::DoNotOptimize(cave.Advance(0.001));
  }
}
BENCHMARK(BM_AnimateBusyCave);

}  // namespace

BENCHMARK_MAIN();
