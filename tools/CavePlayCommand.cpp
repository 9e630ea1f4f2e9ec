// gravlox-tool cave-play: plays a cave headless from a seed and a move string, one tick per
// move, printing a status line and the text dump (after every tick with --trace). With
// --arcade the cave time counts down and runs out, and one more line says how the attempt went.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/GameRandom.h"
#include "replay/ReplayPlay.h"
#include "tools/CaveToolSupport.h"
#include "tools/ToolCommand.h"

namespace {

// Checks the options, the seed and the whole move string before any cave is started, then seeds
// the generator, starts the cave and feeds it one request per tick. ArcadeOutcome watches each
// tick and keeps the first decisive event. The order matters: the request goes in before Advance,
// and whether the hero lives is noted before the tick so that its loss can be seen after it.
constexpr const char* kUsage =
    "usage: gravlox-tool cave-play SET CAVE LEVEL --seed N --moves MOVES [--trace] [--arcade]\n";

// A decimal seed 0 .. 4294967295, digits only.
bool ParseSeed(const char* text, uint32_t* seed) {
  // Ten digits are enough for 4294967295 and cannot overflow the 64-bit conversion below. Leading
  // zeros count toward the ten.
  if (*text == '\0' || std::strlen(text) > 10) return false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  const unsigned long long value = std::strtoull(text, nullptr, 10);
  // Ten digits still allow 4294967296 to 9999999999, which are refused here.
  if (value > 0xFFFFFFFFull) return false;
  *seed = static_cast<uint32_t>(value);
  return true;
}

void PrintState(const Cave& cave, int ticks) {
  std::printf(
      "tick=%d score=%d jewels=%d/%d exit=%d amoeba=%d input=%d queued=%d performed=%d "
      "hero=%.4f,%.4f\n",
      ticks, cave.score, cave.jewelsCollected, cave.jewelsNeeded, cave.exitReached,
      cave.amoebaCount, cave.input, cave.queuedInput, cave.performedMove, cave.heroX, cave.heroY);
  const std::string text = cave.DumpString();
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// The pointers refer to argv and own nothing; null means that the argument was not given.
struct PlayOptions {
  const char* setPath = nullptr;
  const char* caveText = nullptr;
  const char* levelText = nullptr;
  const char* moves = nullptr;
  const char* seedText = nullptr;
  bool trace = false;
  bool arcade = false;
};

// How an arcade attempt stands: the first of the exit, the time running out and Tunko being
// destroyed decides it.
struct ArcadeOutcome {
  const char* what = "running";
  void AfterTick(const Cave& cave, bool aliveBefore) {
    // Once decided, the outcome stays, whatever later ticks bring.
    if (std::strcmp(what, "running") != 0) return;
    // Tested first, so reaching the exit wins over a loss of the hero in the same tick.
    if (cave.exitReached) {
      what = "exit";
    } else if (aliveBefore && !HeroAlive(cave)) {
      // Needs the change from alive to not alive, since a hero who was not alive before the tick
      // has not just been lost. The OutOfTime event tells the two endings apart.
      what = cave.events.Count(CaveEventKind::OutOfTime) > 0 ? "timeout" : "killed";
    }
  }
};

bool ParseOptions(int argc, char** argv, PlayOptions* options) {
  if (argc < 4) return false;
  options->setPath = argv[1];
  options->caveText = argv[2];
  options->levelText = argv[3];
  // Options may come in any order, and a repeated one takes its last value. A trailing --seed or
  // --moves without a value falls through to the usage error.
  for (int i = 4; i < argc; ++i) {
    if (std::strcmp(argv[i], "--trace") == 0) {
      options->trace = true;
    } else if (std::strcmp(argv[i], "--arcade") == 0) {
      options->arcade = true;
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      options->seedText = argv[++i];
    } else if (std::strcmp(argv[i], "--moves") == 0 && i + 1 < argc) {
      options->moves = argv[++i];
    } else {
      return false;
    }
  }
  // An empty move string counts as given and plays no ticks.
  return options->seedText != nullptr && options->moves != nullptr;
}

int Run(int argc, char** argv) {
  PlayOptions options;
  uint32_t seed = 0;
  if (!ParseOptions(argc, argv, &options)) {
    std::fputs(kUsage, stderr);
    return kToolUsageError;
  }
  if (!ParseSeed(options.seedText, &seed)) {
    std::fprintf(stderr, "bad seed '%s': expected a decimal number 0 to 4294967295\n",
                 options.seedText);
    return kToolUsageError;
  }
  // Positions are reported from 1: in "UUx" the bad move is at position 3.
  for (const char* move = options.moves; *move != '\0'; ++move) {
    if (RequestOfMove(*move) < 0) {
      std::fprintf(stderr, "bad move '%c' at position %d: expected U R D L u r d l or .\n", *move,
                   static_cast<int>(move - options.moves) + 1);
      return kToolFailed;
    }
  }
  GameRandom::Seed(seed);
  Cave cave;
  cave.arcade = options.arcade;
  if (!StartCaveFromArguments(cave, options.setPath, options.caveText, options.levelText)) {
    return kToolFailed;
  }
  int ticks = 0;
  bool printed = false;
  ArcadeOutcome outcome;
  for (const char* move = options.moves; *move != '\0'; ++move) {
    cave.UpdateRequest(RequestOfMove(*move));
    const bool aliveBefore = HeroAlive(cave);
    cave.Advance(1.0);
    outcome.AfterTick(cave, aliveBefore);
    ++ticks;
    printed = options.trace;
    if (printed) PrintState(cave, ticks);
    // Moves left after the exit are not played, so the tick count can be smaller than the string's
    // length.
    if (cave.exitReached) break;
  }
  // Prints the final state unless the trace has just done so. With no moves this shows tick 0,
  // even under --trace.
  if (!printed) PrintState(cave, ticks);
  if (options.arcade) {
    std::printf("arcade: time=%d alive=%d outcome=%s\n", cave.timeLeft, HeroAlive(cave) ? 1 : 0,
                outcome.what);
  }
  return std::fflush(stdout) == 0 ? kToolOk : kToolFailed;
}

}  // namespace

const ToolCommand kCavePlayCommand{
    "cave-play", "SET CAVE LEVEL --seed N --moves MOVES [--trace] [--arcade]",
    "plays a cave headless, one tick per move (U R D L, u r d l snap, "
    ". wait); --arcade: the cave time counts down and runs out",
    &Run};
