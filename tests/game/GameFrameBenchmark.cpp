// What a frame of the game costs in a real window under Xvfb with Mesa's software renderer. One
// run measures every case, each in a child process of its own (the renderer's thread count and
// the processors are fixed when it starts): the game frame with the whole cave in view against a
// frame that only clears and swaps, at 1280 x 720 on all processors and at 1920 x 1080 on two;
// the real main loop at 640 x 480 on two processors with vsync asked for, which Xvfb cannot give,
// so the game paces itself (frames a second and processors busy); start-up time; peak memory.
// Run from the build folder: tests/game/bench_game_frame (it brings its own X servers);
// GX_BENCH_RUNS=N repeats the whole set; GX_BENCH_SHOT=prefix saves each case's view as PNG.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppClock.h"
#include "app/GameApp.h"
#include "platform/input/VirtualKeys.h"
#include "platform/window/GlWindow.h"
#include "tests/support/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;  // unpaced frames run the cave as at 60 a second
constexpr int kUnpacedFrames = 300;
constexpr double kPacedSeconds = 3.0;

struct BenchCase {
  const char* name;
  const char* size;
  bool twoProcessors;  // two processors and two rasterizer threads
  bool vsync;          // asked for; Xvfb cannot give it, so the game paces its frames
};

constexpr BenchCase kCases[] = {
    {"hd-all", "1280x720", false, false},
    {"fullhd-two", "1920x1080", true, false},
    {"paced-two", "640x480", true, true},
};

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of this process, all its threads (the renderer's included), milliseconds.
double ProcessorMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Processor time the X server has spent (it copies every swapped picture), milliseconds.
double ServerProcessorMs(pid_t server) {
  std::ifstream stat("/proc/" + std::to_string(server) + "/stat");
  std::string line;
  std::getline(stat, line);
  size_t close = line.rfind(')');
  if (close == std::string::npos) return 0.0;
  std::vector<std::string> fields;
  size_t at = close + 2;
  while (at < line.size()) {
    size_t space = line.find(' ', at);
    if (space == std::string::npos) space = line.size();
    fields.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  if (fields.size() < 13) return 0.0;  // utime and stime are fields 14 and 15 of the line
  double ticks = std::stod(fields[11]) + std::stod(fields[12]);
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// ---- In the child: one case ----

struct Measured {
  double wallMs = 0.0, processorMs = 0.0;  // per frame
};
Measured clearAndSwap, gameFrame;
std::unique_ptr<Game> game;  // the game of this case
std::FILE* results = nullptr;

void Result(const char* key, double value) {
  std::fprintf(results, "%s %.4f\n", key, value);
  std::fflush(results);
}

template <typename Frame>
void TimeFrames(benchmark::State& state, Measured& measured, Frame frame) {
  GlWindow& window = GlWindow::Instance();
  auto start = Clock::now();
  double processorStart = ProcessorMs();
  for (auto _ : state) {
    window.PumpMessages();
    frame();
  }
  double frames = static_cast<double>(state.iterations());
  measured.wallMs = MillisecondsSince(start) / frames;
  measured.processorMs = (ProcessorMs() - processorStart) / frames;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["cpu_ms_all_threads"] = measured.processorMs;
}

void GameFrameWholeCave(benchmark::State& state) {
  TimeFrames(state, gameFrame, [] { game->Frame(AppClock::Elapsed(), kFrameMs); });
}

void ClearAndSwap(benchmark::State& state) {
  TimeFrames(state, clearAndSwap, [] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GlWindow::Instance().SwapBuffers();
  });
}

// A copy of the generated run directory with the case's window size and vsync.
bool PrepareRunFolder(const BenchCase& benchCase, fs::path& folder) {
  folder = fs::temp_directory_path() / ("gravlox-bench-" + std::to_string(getpid()));
  std::error_code error;
  fs::create_directories(folder, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(GRAVLOX_RUN_DIRECTORY, error)) {
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), folder / entry.path().filename(),
                    fs::copy_options::overwrite_existing, error);
  }
  std::ofstream config(folder / "gx.cfg", std::ios::app);
  config << "\nresolution=" << benchCase.size << "\nvsync=" << (benchCase.vsync ? 1 : 0) << "\n";
  return !error && fs::exists(folder / "mini_font.png");
}

void SaveView(const BenchCase& benchCase, const char* view) {
  const char* prefix = std::getenv("GX_BENCH_SHOT");
  if (prefix == nullptr) return;
  GlWindow& window = GlWindow::Instance();
  std::string name = std::string(prefix) + "-" + benchCase.name + "-" + view + ".png";
  window.SaveScreenshot(0, 0, window.width, window.height, true, name.c_str());
  game->Frame(AppClock::Elapsed(), kFrameMs);
}

// Zoomed out to 0.5 the whole cave is in view, as a player sees it with the minus key; the
// plus key zooms in to 4, close up.
void HoldZoomKey(int key, int frames, bool realLoop) {
  GlWindow& window = GlWindow::Instance();
  for (int frame = 0; frame < frames; ++frame) {
    window.keyDown[key] = 1;
    if (realLoop) {
      window.PumpMessages();
      game->FrameStep();
    } else {
      game->Frame(AppClock::Elapsed(), kFrameMs);
    }
  }
  window.keyDown[key] = 0;
}

void ZoomOutToWholeCave(bool realLoop) {
  HoldZoomKey(VirtualKey::Minus, 60, realLoop);
}

// The main loop as the game runs it, for a while: frames a second and processors busy.
void MeasureMainLoop(pid_t server, const char* key) {
  GlWindow& window = GlWindow::Instance();
  for (int warm = 0; warm < 30; ++warm) {
    window.PumpMessages();
    game->FrameStep();
  }
  uint64_t firstSwap = window.swapCount;
  double processorStart = ProcessorMs(), serverStart = ServerProcessorMs(server);
  auto start = Clock::now();
  while (MillisecondsSince(start) < kPacedSeconds * 1000.0) {
    window.PumpMessages();
    game->FrameStep();
    window.WaitForInput(0);
  }
  double wallMs = MillisecondsSince(start);
  double frames = static_cast<double>(window.swapCount - firstSwap);
  std::string name = key;
  Result((name + ".fps").c_str(), frames * 1000.0 / wallMs);
  Result((name + ".busy").c_str(), (ProcessorMs() - processorStart) / wallMs);
  Result((name + ".server_busy").c_str(), (ServerProcessorMs(server) - serverStart) / wallMs);
  Result((name + ".cpu_ms").c_str(), (ProcessorMs() - processorStart) / frames);
  Result((name + ".paced").c_str(), window.pacer.Pacing() ? 1.0 : 0.0);
}

int RunCase(const BenchCase& benchCase, int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  results = std::fopen(std::getenv("GX_BENCH_RESULTS"), "a");
  XvfbDisplay display;
  if (results == nullptr || !display.Start("1920x1080x24")) {
    std::fprintf(stderr, "could not start Xvfb\n");
    return 1;
  }
  fs::path folder;
  if (!PrepareRunFolder(benchCase, folder) || chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "the game data is not generated in %s\n", GRAVLOX_RUN_DIRECTORY);
    return 1;
  }

  auto startUp = Clock::now();
  game = std::make_unique<Game>();
  if (!game->Start()) return 1;
  game->Frame(AppClock::Elapsed(), kFrameMs);
  Result("startup_ms", MillisecondsSince(startUp));

  if (benchCase.vsync) {
    SaveView(benchCase, "start");
    MeasureMainLoop(display.Pid(), "start_view");
    ZoomOutToWholeCave(true);
    SaveView(benchCase, "whole");
    MeasureMainLoop(display.Pid(), "whole_cave");
  } else {
    SaveView(benchCase, "start");
    ZoomOutToWholeCave(false);
    SaveView(benchCase, "whole");
    std::string name = std::string("GameFrame/whole-cave/") + benchCase.size;
    benchmark::RegisterBenchmark(name.c_str(), GameFrameWholeCave)
        ->Iterations(kUnpacedFrames)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    name = std::string("ClearAndSwap/") + benchCase.size;
    benchmark::RegisterBenchmark(name.c_str(), ClearAndSwap)
        ->Iterations(kUnpacedFrames)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    Result("game_ms", gameFrame.wallMs);
    Result("game_cpu_ms", gameFrame.processorMs);
    Result("clear_ms", clearAndSwap.wallMs);
    Result("ratio", gameFrame.wallMs / clearAndSwap.wallMs);
    HoldZoomKey(VirtualKey::Plus, 240, false);
    SaveView(benchCase, "close");
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Result("peak_mib", usage.ru_maxrss / 1024.0);

  game->ShutDown();
  benchmark::Shutdown();
  std::fclose(results);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}

// ---- In the parent: every case in turn, then the table ----

// The first two processors this process may run on.
bool KeepToTwoProcessors() {
  cpu_set_t allowed, two;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  CPU_ZERO(&two);
  int kept = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &two);
      ++kept;
    }
  }
  return kept == 2 && sched_setaffinity(0, sizeof two, &two) == 0;
}

using Results = std::map<std::string, double>;

bool RunChild(const BenchCase& benchCase, int argc, char** argv, Results& out) {
  char resultsPath[] = "/tmp/gravlox-bench-results-XXXXXX";
  int fd = mkstemp(resultsPath);
  if (fd < 0) return false;
  close(fd);
  std::fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    setenv("GX_BENCH_CASE", benchCase.name, 1);
    setenv("GX_BENCH_RESULTS", resultsPath, 1);
    if (benchCase.twoProcessors) {
      setenv("LP_NUM_THREADS", "2", 1);
      if (!KeepToTwoProcessors()) _exit(3);
    }
    execv("/proc/self/exe", argv);
    _exit(127);
  }
  (void)argc;
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream in(resultsPath);
  std::string key;
  double value = 0.0;
  while (in >> key >> value) out[key] = value;
  unlink(resultsPath);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PrintTable(const std::vector<std::map<std::string, Results>>& runs) {
  auto row = [&](const char* label, const char* caseName, const char* key, const char* format) {
    std::printf("%-58s", label);
    for (const auto& run : runs) {
      auto found = run.find(caseName);
      if (found == run.end() || found->second.count(key) == 0) {
        std::printf("  %9s", "-");
      } else {
        char text[32];
        std::snprintf(text, sizeof text, format, found->second.at(key));
        std::printf("  %9s", text);
      }
    }
    std::printf("\n");
  };
  std::printf("\n%-58s", "measure (one column per run)");
  for (size_t i = 0; i < runs.size(); ++i) std::printf("  %9zu", i + 1);
  std::printf("\n");
  row("1280x720 all processors: game frame, whole cave (ms)", "hd-all", "game_ms", "%.2f");
  row("1280x720 all processors: clear-and-swap frame (ms)", "hd-all", "clear_ms", "%.2f");
  row("1280x720 all processors: game / clear-and-swap", "hd-all", "ratio", "%.2fx");
  row("1280x720 all processors: processor ms per game frame", "hd-all", "game_cpu_ms", "%.2f");
  row("1920x1080 two processors: game frame, whole cave (ms)", "fullhd-two", "game_ms", "%.2f");
  row("1920x1080 two processors: clear-and-swap frame (ms)", "fullhd-two", "clear_ms", "%.2f");
  row("1920x1080 two processors: processor ms per game frame", "fullhd-two", "game_cpu_ms", "%.2f");
  row("640x480 two, vsync asked: paced", "paced-two", "start_view.paced", "%.0f");
  row("640x480 two, vsync asked, start view: frames a second", "paced-two", "start_view.fps",
      "%.1f");
  row("640x480 two, vsync asked, start view: processors busy", "paced-two", "start_view.busy",
      "%.2f");
  row("  the same, X server's share", "paced-two", "start_view.server_busy", "%.2f");
  row("640x480 two, vsync asked, start view: processor ms/frame", "paced-two", "start_view.cpu_ms",
      "%.2f");
  row("640x480 two, vsync asked, whole cave: frames a second", "paced-two", "whole_cave.fps",
      "%.1f");
  row("640x480 two, vsync asked, whole cave: processors busy", "paced-two", "whole_cave.busy",
      "%.2f");
  row("  the same, X server's share", "paced-two", "whole_cave.server_busy", "%.2f");
  row("640x480 two, vsync asked, whole cave: processor ms/frame", "paced-two", "whole_cave.cpu_ms",
      "%.2f");
  row("start-up to the first drawn frame, 1280x720 (ms)", "hd-all", "startup_ms", "%.0f");
  row("peak resident memory, 1280x720 (MiB)", "hd-all", "peak_mib", "%.1f");
  for (const auto& run : runs) {
    auto found = run.find("fullhd-two");
    if (found == run.end() || found->second.count("game_ms") == 0) continue;
    std::printf("1920x1080 two processors: %.1f frames a second\n",
                1000.0 / found->second.at("game_ms"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* caseName = std::getenv("GX_BENCH_CASE")) {
    for (const BenchCase& benchCase : kCases) {
      if (std::strcmp(benchCase.name, caseName) == 0) return RunCase(benchCase, argc, argv);
    }
    return 2;
  }
  int runCount = 1;
  if (const char* text = std::getenv("GX_BENCH_RUNS")) runCount = std::max(1, std::atoi(text));
  std::vector<std::map<std::string, Results>> runs(runCount);
  bool allRan = true;
  for (auto& run : runs) {
    for (const BenchCase& benchCase : kCases) {
      allRan = RunChild(benchCase, argc, argv, run[benchCase.name]) && allRan;
    }
  }
  PrintTable(runs);
  return allRan ? 0 : 1;
}
