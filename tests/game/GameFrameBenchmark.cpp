// What a frame of the game costs in a real window under Xvfb with Mesa's software renderer. One
// run measures every case, each in a child process of its own (the renderer's thread count and
// the processors are fixed when it starts). The scene of each case:
// - frozen views: the game frame with the whole cave in view (zoomed out to 0.5, the hero and
//   the cave running 1/60 s a frame) against a frame that only clears and swaps, at 1280 x 720
//   on all processors and at 1920 x 1080 and 2560 x 1440 on two;
// - the real main loop at 1920 x 1080 on two processors with the whole cave in view, vsync
//   asked for and not, alternately in one process, quiet and under a load of eight busy threads
//   on other processors (Xvfb on a processor of its own in both): Xvfb cannot wait for a
//   refresh, so with vsync asked for the game paces itself, and that must cost no frames;
// - the real main loop at 640 x 480 on two processors with vsync asked for, at the start view
//   and with the whole cave in view (frames a second and processors busy);
// - start-up time and peak memory.
// Run from the build folder: tests/game/bench_game_frame (it brings its own X servers);
// GX_BENCH_RUNS=N repeats the whole set; GX_BENCH_SHOT=prefix saves each case's view as PNG;
// GX_BENCH_CASES=name,name runs only those cases.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppClock.h"
#include "app/GameApp.h"
#include "app/ScreenDrawing.h"
#include "platform/input/VirtualKeys.h"
#include "platform/window/GlWindow.h"
#include "tests/support/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;  // unpaced frames run the cave as at 60 a second
constexpr int kUnpacedFrames = 300;  // GX_BENCH_FRAMES=N times N instead (under callgrind, say)

int UnpacedFrames() {
  const char* text = std::getenv("GX_BENCH_FRAMES");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : kUnpacedFrames;
}
constexpr double kPacedSeconds = 3.0;
constexpr int kVsyncRounds = 5;  // vsync asked for, then not, this many times
constexpr double kVsyncSeconds = 1.2;
constexpr int kLoadThreads = 8;

enum class Scene {
  FrozenView,      // the game frame against clear-and-swap, timed by Google Benchmark
  VsyncAlternate,  // the main loop, vsync asked for and not in turn, whole cave
  PacedLoop,       // the main loop with vsync asked for, start view and whole cave
};

struct BenchCase {
  const char* name;
  const char* size;
  bool twoProcessors;  // two processors and two rasterizer threads
  bool vsync;          // asked for at start; Xvfb cannot give it, so the game paces its frames
  Scene scene;
  bool loaded = false;  // eight busy threads on other processors, Xvfb on one of its own
};

constexpr BenchCase kCases[] = {
    {"hd-all", "1280x720", false, false, Scene::FrozenView},
    {"fullhd-two", "1920x1080", true, false, Scene::FrozenView},
    {"qhd-two", "2560x1440", true, false, Scene::FrozenView},
    {"vsync-fullhd-two", "1920x1080", true, true, Scene::VsyncAlternate},
    {"vsync-fullhd-two-loaded", "1920x1080", true, true, Scene::VsyncAlternate, true},
    {"paced-two", "640x480", true, true, Scene::PacedLoop},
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
    ClearFrame();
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
  // The play itself, not the title the shipped file opens on.
  config << "\nresolution=" << benchCase.size << "\nvsync=" << (benchCase.vsync ? 1 : 0)
         << "\nmenu=0\n";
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
    window.keyboardDown[key] = 1;  // held, as the zoom keys are read
    if (realLoop) {
      window.PumpMessages();
      game->FrameStep();
    } else {
      game->Frame(AppClock::Elapsed(), kFrameMs);
    }
  }
  window.keyDown[key] = 0;
  window.keyboardDown[key] = 0;
}

void ZoomOutToWholeCave(bool realLoop) {
  HoldZoomKey(VirtualKey::Minus, 60, realLoop);
}

void RunMainLoopPass() {
  GlWindow& window = GlWindow::Instance();
  window.PumpMessages();
  game->FrameStep();
  window.WaitForInput(0);
}

// The main loop as the game runs it, for a while: frames a second and processors busy.
void MeasureMainLoop(pid_t server, const char* key) {
  GlWindow& window = GlWindow::Instance();
  for (int warm = 0; warm < 30; ++warm) RunMainLoopPass();
  uint64_t firstSwap = window.swapCount;
  double processorStart = ProcessorMs(), serverStart = ServerProcessorMs(server);
  auto start = Clock::now();
  while (MillisecondsSince(start) < kPacedSeconds * 1000.0) RunMainLoopPass();
  double wallMs = MillisecondsSince(start);
  double frames = static_cast<double>(window.swapCount - firstSwap);
  std::string name = key;
  Result((name + ".fps").c_str(), frames * 1000.0 / wallMs);
  Result((name + ".busy").c_str(), (ProcessorMs() - processorStart) / wallMs);
  Result((name + ".server_busy").c_str(), (ServerProcessorMs(server) - serverStart) / wallMs);
  Result((name + ".cpu_ms").c_str(), (ProcessorMs() - processorStart) / frames);
  Result((name + ".paced").c_str(), window.pacer.Pacing() ? 1.0 : 0.0);
}

// Frames a second of the main loop over `seconds`, after a few frames to settle.
double MainLoopFps(double seconds) {
  GlWindow& window = GlWindow::Instance();
  for (int warm = 0; warm < 10; ++warm) RunMainLoopPass();
  uint64_t firstSwap = window.swapCount;
  auto start = Clock::now();
  while (MillisecondsSince(start) < seconds * 1000.0) RunMainLoopPass();
  return static_cast<double>(window.swapCount - firstSwap) * 1000.0 / MillisecondsSince(start);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Vsync asked for and not, in turns within one process, so that both see the same machine.
void MeasureVsyncAgainstNone() {
  GlWindow& window = GlWindow::Instance();
  std::vector<double> asked, none;
  for (int round = 0; round < kVsyncRounds; ++round) {
    window.SetSwapInterval(1);
    asked.push_back(MainLoopFps(kVsyncSeconds));
    window.SetSwapInterval(0);
    none.push_back(MainLoopFps(kVsyncSeconds));
  }
  window.SetSwapInterval(1);
  const double withVsync = Median(asked), without = Median(none);
  Result("vsync.fps", withVsync);
  Result("novsync.fps", without);
  // What vsync may give: the unpaced rate below the refresh, the refresh above it.
  const double refreshFps = 1000.0 / window.pacer.PeriodMs();
  Result("vsync.of_goal", withVsync / std::min(without, refreshFps));
}

// ---- The load: busy threads on processors of their own ----

std::vector<int> ProcessorList(const char* text) {
  std::vector<int> cpus;
  if (text == nullptr) return cpus;
  for (const char* at = text; *at != '\0';) {
    char* end = nullptr;
    long cpu = std::strtol(at, &end, 10);
    if (end == at) break;
    cpus.push_back(static_cast<int>(cpu));
    at = *end == ',' ? end + 1 : end;
  }
  return cpus;
}

bool PinProcess(pid_t pid, int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return sched_setaffinity(pid, sizeof set, &set) == 0;
}

// A process of `kLoadThreads` threads that only spin, each pinned to one of `cpus` in turn; it
// ends with the case's process.
pid_t StartLoad(const std::vector<int>& cpus) {
  pid_t load = fork();
  if (load != 0) return load;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::vector<std::thread> spinners;
  for (int i = 0; i < kLoadThreads; ++i) {
    const int cpu = cpus[static_cast<size_t>(i) % cpus.size()];
    spinners.emplace_back([cpu] {
      PinProcess(0, cpu);  // 0: the calling thread
      volatile uint64_t spin = 0;
      for (;;) spin = spin + 1;
    });
  }
  for (std::thread& spinner : spinners) spinner.join();
  _exit(0);
}

void StopLoad(pid_t load) {
  if (load <= 0) return;
  kill(load, SIGKILL);
  waitpid(load, nullptr, 0);
}

void RegisterFrozenViewBenchmarks(const BenchCase& benchCase) {
  std::string name = std::string("GameFrame/whole-cave/") + benchCase.size;
  benchmark::RegisterBenchmark(name.c_str(), GameFrameWholeCave)
      ->Iterations(UnpacedFrames())
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  name = std::string("ClearAndSwap/") + benchCase.size;
  benchmark::RegisterBenchmark(name.c_str(), ClearAndSwap)
      ->Iterations(UnpacedFrames())
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

void MeasureFrozenView(const BenchCase& benchCase) {
  SaveView(benchCase, "start");
  ZoomOutToWholeCave(false);
  SaveView(benchCase, "whole");
  RegisterFrozenViewBenchmarks(benchCase);
  benchmark::RunSpecifiedBenchmarks();
  Result("game_ms", gameFrame.wallMs);
  Result("game_cpu_ms", gameFrame.processorMs);
  Result("clear_ms", clearAndSwap.wallMs);
  Result("ratio", gameFrame.wallMs / clearAndSwap.wallMs);
  HoldZoomKey(VirtualKey::Plus, 240, false);
  SaveView(benchCase, "close");
}

int RunCase(const BenchCase& benchCase, int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  results = std::fopen(std::getenv("GX_BENCH_RESULTS"), "a");
  XvfbDisplay display;
  if (results == nullptr || !display.Start("2560x1440x24")) {
    std::fprintf(stderr, "could not start Xvfb\n");
    return 1;
  }
  pid_t load = -1;
  if (benchCase.scene == Scene::VsyncAlternate) {
    std::vector<int> spare = ProcessorList(std::getenv("GX_BENCH_SPARE_CPUS"));
    if (spare.size() < 2 || !PinProcess(display.Pid(), spare[0])) {
      std::fprintf(stderr, "%s: needs two processors besides the game's two\n", benchCase.name);
      return 1;
    }
    if (benchCase.loaded) load = StartLoad(std::vector<int>(spare.begin() + 1, spare.end()));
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

  switch (benchCase.scene) {
    case Scene::FrozenView: MeasureFrozenView(benchCase); break;
    case Scene::PacedLoop:
      SaveView(benchCase, "start");
      MeasureMainLoop(display.Pid(), "start_view");
      ZoomOutToWholeCave(true);
      SaveView(benchCase, "whole");
      MeasureMainLoop(display.Pid(), "whole_cave");
      break;
    case Scene::VsyncAlternate:
      // The start view first, as a player starts: the game finds out about the display there.
      for (int frame = 0; frame < 60; ++frame) RunMainLoopPass();
      ZoomOutToWholeCave(true);
      SaveView(benchCase, "whole");
      MeasureVsyncAgainstNone();
      break;
  }
  StopLoad(load);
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

// The processors this process may run on, in order.
std::vector<int> AllowedProcessors() {
  std::vector<int> cpus;
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
  }
  return cpus;
}

// Keeps this process to the first two processors it may use; the others are named in
// GX_BENCH_SPARE_CPUS for the X server and the load.
bool KeepToTwoProcessors() {
  std::vector<int> cpus = AllowedProcessors();
  if (cpus.size() < 2) return false;
  std::string spare;
  for (size_t i = 2; i < cpus.size(); ++i)
    spare += (spare.empty() ? "" : ",") + std::to_string(cpus[i]);
  setenv("GX_BENCH_SPARE_CPUS", spare.c_str(), 1);
  cpu_set_t two;
  CPU_ZERO(&two);
  CPU_SET(cpus[0], &two);
  CPU_SET(cpus[1], &two);
  return sched_setaffinity(0, sizeof two, &two) == 0;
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

// One row: the value of every run, then their median where there are several.
void PrintRow(const std::vector<std::map<std::string, Results>>& runs, const char* label,
              const char* caseName, const char* key, const char* format) {
  const bool anyValue = std::any_of(runs.begin(), runs.end(), [&](const auto& run) {
    auto found = run.find(caseName);
    return found != run.end() && found->second.count(key) != 0;
  });
  if (!anyValue) return;  // a case that was not chosen
  std::printf("%-62s", label);
  std::vector<double> values;
  auto cell = [&](bool present, double value) {
    char text[32] = "-";
    if (present) std::snprintf(text, sizeof text, format, value);
    std::printf("  %9s", text);
  };
  for (const auto& run : runs) {
    auto found = run.find(caseName);
    const bool present = found != run.end() && found->second.count(key) != 0;
    if (present) values.push_back(found->second.at(key));
    cell(present, present ? found->second.at(key) : 0.0);
  }
  if (runs.size() > 1) cell(!values.empty(), Median(values));
  std::printf("\n");
}

void PrintTable(const std::vector<std::map<std::string, Results>>& runs) {
  std::printf("\n%-62s", "measure (one column per run, then the median)");
  for (size_t i = 0; i < runs.size(); ++i) std::printf("  %9zu", i + 1);
  if (runs.size() > 1) std::printf("  %9s", "median");
  std::printf("\n");
  struct Row {
    const char* label;
    const char* caseName;
    const char* key;
    const char* format;
  };
  static constexpr Row kRows[] = {
      {"1280x720 all, whole cave: game frame (ms)", "hd-all", "game_ms", "%.2f"},
      {"1280x720 all: clear-and-swap frame (ms)", "hd-all", "clear_ms", "%.2f"},
      {"1280x720 all: game / clear-and-swap", "hd-all", "ratio", "%.2fx"},
      {"1280x720 all: processor ms per game frame", "hd-all", "game_cpu_ms", "%.2f"},
      {"1920x1080 two, whole cave: game frame (ms)", "fullhd-two", "game_ms", "%.2f"},
      {"1920x1080 two: clear-and-swap frame (ms)", "fullhd-two", "clear_ms", "%.2f"},
      {"1920x1080 two: game / clear-and-swap", "fullhd-two", "ratio", "%.2fx"},
      {"1920x1080 two: processor ms per game frame", "fullhd-two", "game_cpu_ms", "%.2f"},
      {"2560x1440 two, whole cave: game frame (ms)", "qhd-two", "game_ms", "%.2f"},
      {"2560x1440 two: clear-and-swap frame (ms)", "qhd-two", "clear_ms", "%.2f"},
      {"2560x1440 two: game / clear-and-swap", "qhd-two", "ratio", "%.2fx"},
      {"1920x1080 two, main loop, whole cave, vsync 0: frames a second", "vsync-fullhd-two",
       "novsync.fps", "%.1f"},
      {"  the same, vsync asked for: frames a second", "vsync-fullhd-two", "vsync.fps", "%.1f"},
      {"  vsync asked / what it may give (min(vsync 0, 60))", "vsync-fullhd-two", "vsync.of_goal",
       "%.3f"},
      {"  loaded, vsync 0: frames a second", "vsync-fullhd-two-loaded", "novsync.fps", "%.1f"},
      {"  loaded, vsync asked for: frames a second", "vsync-fullhd-two-loaded", "vsync.fps",
       "%.1f"},
      {"  loaded, vsync asked / what it may give", "vsync-fullhd-two-loaded", "vsync.of_goal",
       "%.3f"},
      {"640x480 two, vsync asked: paced", "paced-two", "start_view.paced", "%.0f"},
      {"640x480 two, vsync asked, start view: frames a second", "paced-two", "start_view.fps",
       "%.1f"},
      {"640x480 two, vsync asked, start view: processors busy", "paced-two", "start_view.busy",
       "%.2f"},
      {"  the same, X server's share", "paced-two", "start_view.server_busy", "%.2f"},
      {"640x480 two, vsync asked, start view: processor ms/frame", "paced-two", "start_view.cpu_ms",
       "%.2f"},
      {"640x480 two, vsync asked, whole cave: frames a second", "paced-two", "whole_cave.fps",
       "%.1f"},
      {"640x480 two, vsync asked, whole cave: processors busy", "paced-two", "whole_cave.busy",
       "%.2f"},
      {"  the same, X server's share", "paced-two", "whole_cave.server_busy", "%.2f"},
      {"640x480 two, vsync asked, whole cave: processor ms/frame", "paced-two", "whole_cave.cpu_ms",
       "%.2f"},
      {"start-up to the first drawn frame, 1280x720 (ms)", "hd-all", "startup_ms", "%.0f"},
      {"peak resident memory, 1280x720 (MiB)", "hd-all", "peak_mib", "%.1f"},
  };
  for (const Row& row : kRows) PrintRow(runs, row.label, row.caseName, row.key, row.format);
  for (const char* caseName : {"fullhd-two", "qhd-two"}) {
    for (const auto& run : runs) {
      auto found = run.find(caseName);
      if (found == run.end() || found->second.count("game_ms") == 0) continue;
      std::printf("%s: %.1f frames a second\n", caseName, 1000.0 / found->second.at("game_ms"));
    }
  }
}

// GX_BENCH_CASES, a list of case names separated by commas, runs only those; unset, all.
bool CaseChosen(const BenchCase& benchCase) {
  const char* chosen = std::getenv("GX_BENCH_CASES");
  if (chosen == nullptr || *chosen == '\0') return true;
  std::string list = std::string(",") + chosen + ",";
  return list.find(std::string(",") + benchCase.name + ",") != std::string::npos;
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
      if (!CaseChosen(benchCase)) continue;
      allRan = RunChild(benchCase, argc, argv, run[benchCase.name]) && allRan;
    }
  }
  PrintTable(runs);
  return allRan ? 0 : 1;
}
