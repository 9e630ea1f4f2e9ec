// The high-score tables: their order, their text form, and keeping them true to the .run files.
#include "replay/HighScores.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/FileNames.h"
#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"
#include "replay/TextLines.h"

namespace {

// Cave 2 at level 0 becomes "C1": the letter counts from A and the level is written from 1.
// ParseCaveCode takes back only A to T and 1 to 5, so the arguments have to stay within 0 .. 19
// and 0 .. 4.
std::string CaveCode(int32_t caveIndex, int32_t level) {
  return std::string(1, static_cast<char>('A' + caveIndex)) + std::to_string(level + 1);
}

bool ParseCaveCode(const std::string& text, int32_t* caveIndex, int32_t* level) {
  if (text.size() != 2 || text[0] < 'A' || text[0] > 'T' || text[1] < '1' || text[1] > '5') {
    return false;
  }
  *caveIndex = text[0] - 'A';
  *level = text[1] - '1';
  return true;
}

bool ParseEntry(const std::string& line, HighScoreEntry* entry) {
  // entry SCORE CAVES START REACHED DATE RUN SHA NAME, the name running to the end of the line.
  std::vector<std::string> w;
  size_t start = 0;
  // Cuts off the eight words before the name, each ended by one space; what follows the eighth
  // space is the name, spaces and all. A line with fewer than eight spaces is refused.
  for (int word = 0; word < 8; ++word) {
    const size_t space = line.find(' ', start);
    if (space == std::string::npos) return false;
    w.push_back(line.substr(start, space - start));
    start = space + 1;
  }
  entry->name = line.substr(start);
  long long score = 0, caves = 0;
  RunSummary& s = entry->summary;
  // The upper bounds keep both numbers within int32_t, so the casts below lose nothing. Of the
  // date only the length is checked. A refused line may leave the entry partly filled.
  if (w[0] != "entry" || !ParseNumber(w[1], 0, 2000000000, &score) ||
      !ParseNumber(w[2], 0, 1000000, &caves) || !ParseCaveCode(w[3], &s.startCave, &s.startLevel) ||
      !ParseCaveCode(w[4], &s.reachedCave, &s.reachedLevel) || w[5].size() != 20 ||
      !IsRunId(w[6]) || !IsSha256Hex(w[7]) || !IsRunName(entry->name)) {
    return false;
  }
  s.score = static_cast<int32_t>(score);
  s.cavesFinished = static_cast<int32_t>(caves);
  entry->date = w[5];
  entry->runId = w[6];
  entry->runSha = w[7];
  return true;
}

}  // namespace

// The fields are given by position and the last four are all strings, so a new order of
// HighScoreEntry's members would still compile and mix them up here.
HighScoreEntry EntryOfRun(const ArcadeRunRecord& run, const std::string& runSha) {
  return HighScoreEntry{run.summary, run.date, run.runId, runSha, run.name};
}

bool HighScoreTable::Qualifies(const std::string& setSha, int32_t score) const {
  const std::vector<HighScoreEntry>& table = Table(setSha);
  // With ten entries and a tenth score of 500, a run of 500 is refused and one of 501 qualifies.
  // The size test comes first, so back() is not called on an empty table.
  return table.size() < kHighScoresKept || score > table.back().summary.score;
}

int HighScoreTable::Insert(const std::string& setSha, const HighScoreEntry& entry) {
  // Removing first keeps a run from standing twice in a table. It has to come before the reference
  // below is taken, as Remove erases the set's table when its last entry goes.
  Remove(setSha, entry.runId);
  std::vector<HighScoreEntry>& table = tables_[setSha];
  // Finds the first entry with a lower score, so equal scores stay above: 700 put into 900, 700,
  // 500 gets index 2 and place 3.
  const auto place = std::find_if(table.begin(), table.end(), [&](const HighScoreEntry& e) {
    return e.summary.score < entry.summary.score;
  });
  // Taken before the insert, which invalidates the iterator.
  const size_t index = static_cast<size_t>(place - table.begin());
  table.insert(place, entry);
  if (table.size() > kHighScoresKept) table.resize(kHighScoresKept);
  // An entry that beats none of ten others lands at index 10, is cut off by the resize and gives
  // 0.
  return index < kHighScoresKept ? static_cast<int>(index) + 1 : 0;
}

void HighScoreTable::Remove(const std::string& setSha, const std::string& runId) {
  const auto found = tables_.find(setSha);
  if (found == tables_.end()) return;
  std::erase_if(found->second, [&](const HighScoreEntry& e) { return e.runId == runId; });
  // A set without entries leaves the map, so Format writes no bare table line for it.
  if (found->second.empty()) tables_.erase(found);
}

const std::vector<HighScoreEntry>& HighScoreTable::Table(const std::string& setSha) const {
  // An unknown set gets one shared empty table that outlives the call, so the reference stays
  // valid and nothing is added to the map.
  static const std::vector<HighScoreEntry> kNone;
  const auto found = tables_.find(setSha);
  return found == tables_.end() ? kNone : found->second;
}

std::string HighScoreTable::Format() const {
  std::string text = std::string(kHighScoresVersionLine) + "\n";
  for (const auto& [setSha, table] : tables_) {
    text += "table " + setSha + "\n";
    for (const HighScoreEntry& e : table) {
      const RunSummary& s = e.summary;
      text += "entry " + std::to_string(s.score) + " " + std::to_string(s.cavesFinished) + " " +
              CaveCode(s.startCave, s.startLevel) + " " + CaveCode(s.reachedCave, s.reachedLevel) +
              " " + e.date + " " + e.runId + " " + e.runSha + " " + e.name + "\n";
    }
  }
  return text + "end\n";
}

bool HighScoreTable::Parse(const std::string& text, HighScoreTable* table, std::string* error) {
  *table = HighScoreTable{};
  TextLines lines(text);
  std::string line;
  auto fail = [&](const std::string& why) {
    *error = lines.Fault(why);
    return false;
  };
  if (!lines.Next(&line) || line != kHighScoresVersionLine) {
    return fail(std::string("expected \"") + kHighScoresVersionLine + "\"");
  }
  // Points into the map, whose elements stay where they are when further tables are added. It is
  // null until the first table line, so an entry before that is refused.
  std::vector<HighScoreEntry>* current = nullptr;
  while (lines.Next(&line)) {
    if (line == "end") {
      if (!lines.AtEnd()) return fail("text after \"end\"");
      return true;
    }
    if (line.compare(0, 6, "table ") == 0 && IsSha256Hex(line.substr(6))) {
      if (table->tables_.count(line.substr(6)) != 0) return fail("a second table of one set");
      current = &table->tables_[line.substr(6)];
      continue;
    }
    HighScoreEntry entry;
    if (current == nullptr || !ParseEntry(line, &entry)) {
      return fail("expected \"table SHA-256\", \"entry ...\" or \"end\"");
    }
    if (current->size() >= kHighScoresKept) return fail("more than ten entries in a table");
    // Equal scores may follow each other. Qualifies and Insert rely on this order: back() has to
    // be the lowest score.
    if (!current->empty() && current->back().summary.score < entry.summary.score) {
      return fail("the entries are not in order, best first");
    }
    current->push_back(entry);
  }
  return fail("expected \"end\" (the file is cut short)");
}

// ---- The keeper ----------------------------------------------------------------------------

void HighScoreKeeper::Open(const std::string& folder, SetLookup lookup) {
  path_ = folder + "/highscores.txt";
  replayFolder_ = folder + "/replays";
  lookup_ = std::move(lookup);
  opened_ = true;
  std::string text, error;
  const FileRead read = ReadOutsideFile(path_, kRecordsFileLimit, ReadFrom::Game, &text);
  if (read) {
    if (HighScoreTable::Parse(text, &table_, &error)) {
      DropEntriesWithoutTheirFiles();
      return;
    }
  } else if (read.failure != ReadFailure::Missing) {
    error = FileReadProblem(read);
  }
  // error is still empty when the file was merely missing, so only one that is damaged or cannot
  // be read is moved aside, and that before Save writes a new one to the same path.
  if (!error.empty()) {
    const std::string aside = MoveFileAside(path_);
    Logger::Instance().Error("Damaged high scores \"highscores.txt\" (%s) moved to \"%s\"",
                             error.c_str(), aside.c_str());
  }
  Rebuild();
  // Rebuilt after damage, or for runs of a table that was never written: worth keeping.
  if (!error.empty() || !table_.Tables().empty()) Save();
}

bool HighScoreKeeper::ReadRun(const std::string& runId, ArcadeRunRecord* run, std::string* sha,
                              std::string* error) const {
  std::string text;
  if (!ReadWholeFile(replayFolder_ + "/" + RunFileName(runId), &text, kRecordsFileLimit)) {
    *error = "its file is missing";
    return false;
  }
  *sha = Sha256Hex(text);
  return ParseRun(text, run, error);
}

void HighScoreKeeper::Rebuild() {
  // Also discards whatever a failed Parse had filled in.
  table_ = HighScoreTable{};
  for (const std::string& name : RunFileNames(replayFolder_)) {
    // Strips the four characters of ".run". The id inside the file has to match the rest, so a run
    // file copied under another name is passed over.
    const std::string runId = name.substr(0, name.size() - 4);
    ArcadeRunRecord run;
    std::string sha, error;
    std::vector<uint8_t> setBytes;
    std::vector<std::string> reasons;
    if (!ReadRun(runId, &run, &sha, &error) || run.runId != runId) continue;
    // Asked before CheckRun, so a run that would not place in the table built so far is neither
    // checked nor logged.
    if (!table_.Qualifies(run.setSha, run.summary.score)) continue;
    // An empty lookup_ is tested for first, because calling it would throw. When the set is not
    // found, reasons stays empty and the log line says that the set is not here.
    if (!lookup_ || !lookup_(run.setName, run.setSha, &setBytes) ||
        !CheckRun(run, replayFolder_, setBytes, &reasons)) {
      Logger::Instance().Error("Run \"%s\" does not check out (%s): not in the high scores",
                               name.c_str(),
                               reasons.empty() ? "its cave set is not here" : reasons[0].c_str());
      continue;
    }
    table_.Insert(run.setSha, EntryOfRun(run, sha));
  }
}

void HighScoreKeeper::DropEntriesWithoutTheirFiles() {
  // Entries that pass go into a new table, as table_ is being walked. They arrive best first, so
  // Insert keeps equal scores in their old order.
  HighScoreTable kept;
  bool dropped = false;
  for (const auto& [setSha, entries] : table_.Tables()) {
    for (const HighScoreEntry& entry : entries) {
      ArcadeRunRecord run;
      std::string sha, why;
      if (!ReadRun(entry.runId, &run, &sha, &why)) {
        why = "its run file " + RunFileName(entry.runId) + (why.empty() ? "" : ": " + why);
      } else if (sha != entry.runSha || !(EntryOfRun(run, sha) == entry)) {
        // The whole entry is compared, so a score or name changed in highscores.txt is caught even
        // when its SHA-256 still matches the run file.
        why = "its run file " + RunFileName(entry.runId) + " differs from the entry";
      } else if (RunFilesPresent(run, replayFolder_, &why)) {
        kept.Insert(setSha, entry);
        continue;
      }
      Logger::Instance().Error("High score of \"%s\" (%d) dropped: %s", entry.name.c_str(),
                               entry.summary.score, why.c_str());
      dropped = true;
    }
  }
  table_ = std::move(kept);
  if (dropped) Save();
}

bool HighScoreKeeper::Save() {
  const int error = WriteFileSafely(path_, table_.Format(), SafeWrite::Replace);
  // A failed write is logged once per keeper; later failures show only in the return value.
  if (error != 0 && !writeFailureLogged_) {
    writeFailureLogged_ = true;
    Logger::Instance().Error("Unable to write \"highscores.txt\": %s",
                             WriteFailureText(error).c_str());
  }
  return error == 0;
}

HighScoreKeeper::Finished HighScoreKeeper::FinishRun(const ArcadeRunRecord& run,
                                                     const std::vector<uint8_t>& setBytes) {
  Finished finished;
  if (!opened_) {
    finished.reasons.push_back("the high scores were never read");
    return finished;
  }
  const std::string text = FormatRun(run);
  if (const int error = MakeFolder(replayFolder_); error != 0) {
    finished.reasons.push_back(std::string("no replays folder: ") + std::strerror(error));
    return finished;
  }
  // Written before the check, so a run that then fails it still has its file.
  const int error =
      WriteFileSafely(replayFolder_ + "/" + RunFileName(run.runId), text, SafeWrite::NeverOver);
  if (error != 0) {
    finished.reasons.push_back(std::string("the run's file cannot be written: ") +
                               WriteFailureText(error));
    Logger::Instance().Error("Unable to write the run \"%s\": %s", RunFileName(run.runId).c_str(),
                             WriteFailureText(error).c_str());
    return finished;
  }
  finished.written = true;
  finished.checked = CheckRun(run, replayFolder_, setBytes, &finished.reasons);
  if (!finished.checked) {
    Logger::Instance().Error("Run \"%s\" does not check out (%s): not in the high scores",
                             RunFileName(run.runId).c_str(),
                             finished.reasons.empty() ? "" : finished.reasons[0].c_str());
    return finished;
  }
  if (!table_.Qualifies(run.setSha, run.summary.score)) return finished;
  // Hashes the same text that was handed to the run's file; DropEntriesWithoutTheirFiles compares
  // this value with the file's own at a later Open.
  finished.place = table_.Insert(run.setSha, EntryOfRun(run, Sha256Hex(text)));
  Save();
  return finished;
}
