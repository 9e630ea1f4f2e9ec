// The records file: what beats a record, and its text form.
#include "replay/Records.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/core/Sha256.h"

// Judges score and ticks apart, and a tie beats nothing: against marks of 300 points and 900
// ticks, a replay of 300 points in 850 ticks beats only the ticks. Where no mark is held yet, any
// replay that gets past the first test beats it.
RecordsBeaten RecordBook::Beats(const Replay& replay) const {
  RecordsBeaten beaten;
  // Arcade attempts have a table of their own: their time bonus and countdown are not Explore's.
  if (replay.kind != ReplayKind::Play || replay.marked || replay.arcade ||
      !replay.outcome.exitReached) {
    return beaten;
  }
  const CaveRecords* now = Find(replay.recordSha, replay.level);
  beaten.bestScore =
      now == nullptr || !now->hasBestScore || replay.outcome.scoreGained > now->bestScore.score;
  beaten.fewestTicks =
      now == nullptr || !now->hasFewestTicks || replay.outcome.ticks < now->fewestTicks.ticks;
  return beaten;
}

// Does no comparing of its own: it writes over the marks that `beaten` names, so the flags have to
// come from Beats for the same replay, with the book unchanged since. Each mark keeps both the
// score and the ticks of its replay.
void RecordBook::Take(const Replay& replay, const std::string& replayFile, RecordsBeaten beaten) {
  CaveRecords& entry = records_[{replay.recordSha, replay.level}];
  const RecordMark mark{replay.outcome.scoreGained, replay.outcome.ticks, replayFile};
  if (beaten.bestScore) {
    entry.hasBestScore = true;
    entry.bestScore = mark;
  }
  if (beaten.fewestTicks) {
    entry.hasFewestTicks = true;
    entry.fewestTicks = mark;
  }
}

// The pointer goes into the map: it stays valid while other entries are added, but not once
// Replace erases this one.
const CaveRecords* RecordBook::Find(const std::string& recordSha, int32_t level) const {
  auto found = records_.find({recordSha, level});
  return found == records_.end() ? nullptr : &found->second;
}

// Records without either mark erase the entry, so Find then gives null for it.
void RecordBook::Replace(const std::string& recordSha, int32_t level, const CaveRecords& records) {
  if (!records.hasBestScore && !records.hasFewestTicks) {
    records_.erase({recordSha, level});
  } else {
    records_[{recordSha, level}] = records;
  }
}

// A replay that holds both marks is listed once, as the result is a set.
std::set<std::string> RecordBook::ReplayFiles() const {
  std::set<std::string> files;
  for (const auto& [key, entry] : records_) {
    if (entry.hasBestScore) files.insert(entry.bestScore.replayFile);
    if (entry.hasFewestTicks) files.insert(entry.fewestTicks.replayFile);
  }
  return files;
}

std::string RecordBook::Format() const {
  std::string text = std::string(kRecordsVersionLine) + "\n";
  for (const auto& [key, entry] : records_) {
    const std::string where = key.first + " " + std::to_string(key.second + 1) + " ";
    if (entry.hasBestScore) {
      text += "best-score " + where + std::to_string(entry.bestScore.score) + " " +
              std::to_string(entry.bestScore.ticks) + " " + entry.bestScore.replayFile + "\n";
    }
    // The number that makes the record comes first, so ticks stand before score here and after it
    // in a best-score line.
    if (entry.hasFewestTicks) {
      text += "fewest-ticks " + where + std::to_string(entry.fewestTicks.ticks) + " " +
              std::to_string(entry.fewestTicks.score) + " " + entry.fewestTicks.replayFile + "\n";
    }
  }
  return text + "end\n";
}

bool RecordBook::Parse(const std::string& text, RecordBook* book, std::string* error) {
  *book = RecordBook{};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  ++number;
  if (!std::getline(in, line) || line != kRecordsVersionLine) {
    return fail(std::string("expected \"") + kRecordsVersionLine + "\"");
  }
  // getline would accept a last line without its line break, so a cut is looked for here. The
  // count of breaks plus one is the number of that unfinished line.
  if (!text.empty() && text.back() != '\n') {
    number = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    return fail("the file is cut short");
  }
  bool ended = false;
  while (std::getline(in, line)) {
    ++number;
    // The loop runs on past "end", so that anything after it, even an empty line, is refused under
    // its own line number.
    if (ended) return fail("text after \"end\"");
    if (line == "end") {
      ended = true;
      continue;
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    long long level = 0, first = 0, second = 0;
    // The line is split at white space, so a replay's file name cannot hold any. The upper bounds
    // keep both numbers within int32_t.
    if (w.size() != 6 || (w[0] != "best-score" && w[0] != "fewest-ticks") || !IsSha256Hex(w[1]) ||
        !ParseNumber(w[2], 0, 5, &level) || level < 1 ||
        !ParseNumber(w[3], 0, 2000000000, &first) || !ParseNumber(w[4], 0, 2000000000, &second) ||
        !IsReplayFileName(w[5])) {
      return fail("expected \"best-score|fewest-ticks SHA-256 LEVEL N N FILE.replay\"");
    }
    // The first line for a cave and level creates the entry, and a line of the other kind finds it
    // again; only a repeat of the same kind meets its flag already set.
    CaveRecords& entry = book->records_[{w[1], static_cast<int32_t>(level - 1)}];
    const bool score = w[0] == "best-score";
    bool& has = score ? entry.hasBestScore : entry.hasFewestTicks;
    if (has) return fail("a second " + w[0] + " for the same cave and level");
    has = true;
    RecordMark& mark = score ? entry.bestScore : entry.fewestTicks;
    // Undoes the order that Format uses: 500 and 1200 in a best-score line are 500 points in 1200
    // ticks, while 1100 and 450 in a fewest-ticks line are 1100 ticks with 450 points.
    mark.score = static_cast<int32_t>(score ? first : second);
    mark.ticks = static_cast<int32_t>(score ? second : first);
    mark.replayFile = w[5];
  }
  if (!ended) return fail("expected \"end\" (the file is cut short)");
  return true;
}
