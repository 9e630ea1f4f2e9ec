// The summary's texts.
#include "app/menus/SummaryText.h"

// Turns a finished attempt and the level's records into the title, rows and note that SummaryPanel
// draws, keeping no state between calls. SummaryOf takes its title from CaveTitle, which works
// from zero-based indices: cave 2 and level 0 give "CAVE C/1", and a non-empty name follows after
// a colon.
std::string CaveTitle(int caveIndex, int level, const std::string& caveName) {
  std::string title = "CAVE " + std::string(1, static_cast<char>('A' + caveIndex)) + "/" +
                      std::to_string(level + 1);
  if (!caveName.empty()) title += ": " + caveName;
  return title;
}

SummaryText SummaryOf(const FinishedAttempt& attempt, const std::string& caveName,
                      const CaveRecords* records) {
  SummaryText text;
  text.title = CaveTitle(attempt.caveIndex, attempt.level, caveName);
  const ReplayOutcome& outcome = attempt.outcome;
  text.rows.push_back({"Jewels", std::to_string(outcome.jewels), false});
  text.rows.push_back({"Ticks", std::to_string(outcome.ticks), attempt.beaten.fewestTicks});
  text.rows.push_back({"Score", std::to_string(outcome.scoreGained), attempt.beaten.bestScore});
  // The flags are checked as well as the pointer, so a level without a record shows "-" and not a
  // number.
  const bool best = records != nullptr && records->hasBestScore;
  const bool fewest = records != nullptr && records->hasFewestTicks;
  text.rows.push_back({"Best score", best ? std::to_string(records->bestScore.score) : "-", false});
  text.rows.push_back(
      {"Fewest ticks", fewest ? std::to_string(records->fewestTicks.ticks) : "-", false});
  switch (attempt.kind) {
    case ReplayKind::WatchSolution: text.note = "Watched: the stored solution played it."; break;
    case ReplayKind::WatchReplay: text.note = "Watched: your best replay played it."; break;
    case ReplayKind::Test: text.note = "A test play: it takes no record."; break;
    case ReplayKind::Play:
      // An unmarked played attempt leaves the note empty, and the panel then draws no note line.
      if (attempt.marked) text.note = "A debug key changed the cave: it takes no record.";
      break;
  }
  return text;
}
