// Fuzz target: the readers of the files the game keeps for the player (replays, records.txt)
// and of solutions.txt, on arbitrary text; a replay that reads is played on the game's set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/SafeFile.h"
#include "replay/Records.h"
#include "replay/Replay.h"
#include "replay/ReplayPlay.h"
#include "replay/Solutions.h"

namespace {

constexpr size_t kPlayedTicksAtMost = 3000;  // keeps each input quick

const std::vector<uint8_t>& CaveSet() {
  static const std::vector<uint8_t> set = [] {
    std::string text;
    ReadWholeFile(GX_FUZZ_CAVE_SET, &text, 1u << 24);
    return std::vector<uint8_t>(text.begin(), text.end());
  }();
  return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Replay replay;
  std::string error;
  if (ParseReplay(text, &replay, &error)) {
    Replay again;  // what is written reads back the same
    if (!ParseReplay(FormatReplay(replay), &again, &error) || !(again == replay)) __builtin_trap();
    if (replay.ticks.size() <= kPlayedTicksAtMost) {
      ReplayOutcome outcome;
      PlayReplay(replay, CaveSet(), &outcome, &error);
    }
  }
  RecordBook book;
  if (RecordBook::Parse(text, &book, &error)) {
    RecordBook again;
    if (!RecordBook::Parse(book.Format(), &again, &error) || !(again == book)) __builtin_trap();
  }
  std::vector<StoredSolution> solutions;
  ParseSolutions(text, &solutions, &error);
  return 0;
}
