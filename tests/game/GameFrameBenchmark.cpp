// What a frame of the game costs at 1280 x 720 in a real window under Xvfb with Mesa's software
// renderer, against a frame that only clears and swaps, timed in the same run; besides, the time
// from the start of start-up to the first drawn frame and the game's peak memory.
// Run from the build folder: tests/game/bench_game_frame (it brings its own X server);
// GX_BENCH_SIZE=640x480 measures another window size.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/AppClock.h"
#include "app/GameApp.h"
#include "platform/window/GlWindow.h"
#include "platform/window/VirtualKeys.h"
#include "tests/support/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;  // the cave runs as at 60 frames a second

void GameFrameWholeCave(benchmark::State& state) {
  GlWindow& window = GlWindow::Instance();
  for (auto _ : state) {
    window.PumpMessages();
    GameFrame(AppClock::Elapsed(), kFrameMs);
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void ClearAndSwap(benchmark::State& state) {
  GlWindow& window = GlWindow::Instance();
  for (auto _ : state) {
    window.PumpMessages();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.SwapBuffers();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A copy of the generated run directory, set to 1280 x 720 without vsync.
bool PrepareRunFolder(fs::path& folder) {
  folder = fs::temp_directory_path() / ("gravlox-bench-" + std::to_string(getpid()));
  std::error_code error;
  fs::create_directories(folder, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(GRAVLOX_RUN_DIRECTORY, error)) {
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), folder / entry.path().filename(),
                    fs::copy_options::overwrite_existing, error);
  }
  std::ofstream config(folder / "gx.cfg", std::ios::app);
  const char* size = std::getenv("GX_BENCH_SIZE");
  config << "\nresolution=" << (size ? size : "1280x720") << "\nvsync=0\n";
  return !error && fs::exists(folder / "mini_font.png");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  XvfbDisplay display;
  if (!display.Start("1920x1080x24")) {
    std::fprintf(stderr, "could not start Xvfb\n");
    return 1;
  }
  fs::path folder;
  if (!PrepareRunFolder(folder) || chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "the game data is not generated in %s\n", GRAVLOX_RUN_DIRECTORY);
    return 1;
  }

  auto startUp = std::chrono::steady_clock::now();
  if (!StartGame()) return 1;
  GameFrame(AppClock::Elapsed(), kFrameMs);
  double firstFrameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startUp).count();

  // Zoomed out to 0.5 the whole cave is in view, as a player sees it with the minus key.
  GlWindow& window = GlWindow::Instance();
  for (int frame = 0; frame < 40; ++frame) {
    window.keyDown[VirtualKey::Minus] = 1;
    GameFrame(AppClock::Elapsed(), kFrameMs);
  }

  const int frames = 300;
  benchmark::RegisterBenchmark("GameFrame/zoom0.5/1280x720", GameFrameWholeCave)
      ->Iterations(frames)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ClearAndSwap/1280x720", ClearAndSwap)
      ->Iterations(frames)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("start-up to first drawn frame: %.1f ms (of which the timer calibration ~500 ms)\n",
              firstFrameMs);
  std::printf("peak memory (resident): %.1f MiB\n", usage.ru_maxrss / 1024.0);

  ShutDownGame();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
