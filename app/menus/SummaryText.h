// What the summary after a cave's exit says, as text without a window: the cave, the attempt's
// jewels, ticks and score, the level's best score and fewest ticks with a mark where the attempt
// beat a record, and whether it was watched.
#pragma once

#include <string>
#include <vector>

#include "app/ReplaySession.h"
#include "replay/Records.h"

struct SummaryRow {
  std::string label;
  std::string value;
  bool newRecord = false;  // the attempt beat this record
};

struct SummaryText {
  std::string title;  // "CAVE A/1: First Dig"
  std::vector<SummaryRow> rows;
  std::string note;  // watched, or changed by a debug key; "" for a played attempt
};

// `records`: the level's records after the attempt (nullptr: none).
SummaryText SummaryOf(const FinishedAttempt& attempt, const std::string& caveName,
                      const CaveRecords* records);
// "CAVE A/1: NAME" as the HUD and the summary name a cave.
std::string CaveTitle(int caveIndex, int level, const std::string& caveName);
