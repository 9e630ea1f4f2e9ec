// File names, writing and pruning in the replays folder.
#include "replay/ReplayFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/core/CalendarTime.h"
#include "platform/core/FileNames.h"
#include "platform/core/SafeFile.h"

// Cave and level count from 0 and are shown from A and 1: cave 2, level 3 and counter 2 end in
// "-C4-2.replay". The time fields have fixed widths padded with zeros, so sorting by name sorts by
// time; PruneReplays relies on that and on their place at the front.
std::string ReplayFileName(int64_t unixMs, int caveIndex, int level, int counter) {
  const time_t seconds = static_cast<time_t>(unixMs / 1000);
  const std::tm utc = UtcCalendar(seconds);
  char name[96];
  std::snprintf(name, sizeof(name), "%04d%02d%02d-%02d%02d%02d-%03d-%c%d", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(unixMs % 1000), 'A' + caveIndex, level + 1);
  std::string text = name;
  if (counter > 1) text += "-" + std::to_string(counter);
  return text + ".replay";
}

// Tries counters 1 to 999 until a name is free. Only EEXIST leads to the next name; another error
// ends the search at once. `name` is set only on success, and EEXIST is returned when all the
// names are taken.
int SaveReplayFile(const std::string& folder, const Replay& replay, int64_t unixMs,
                   std::string* name) {
  std::error_code made;
  std::filesystem::create_directory(PathFromUtf8(folder), made);
  if (made) {  // a file in the folder's place is told as such, not as "file exists"
    std::error_code unknown;
    const bool isFolder = std::filesystem::is_directory(PathFromUtf8(folder), unknown);
    return made == std::errc::file_exists && !isFolder ? ENOTDIR : made.value();
  }
  const std::string text = FormatReplay(replay);
  for (int counter = 1; counter < 1000; ++counter) {
    const std::string candidate = ReplayFileName(unixMs, replay.caveIndex, replay.level, counter);
    const int error = WriteFileSafely(folder + "/" + candidate, text, SafeWrite::NeverOver);
    if (error == EEXIST) continue;
    if (error == 0) *name = candidate;
    return error;
  }
  return EEXIST;
}

namespace {

// Errors are dropped on purpose: clean-up goes on with the next file if one is gone already or
// cannot be removed.
void RemoveFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(PathFromUtf8(path), ignored);
}

}  // namespace

// Takes entries by their name alone and does not look inside. Names with a leading dot are left
// out.
std::vector<std::string> ReplayFileNames(const std::string& folder) {
  std::vector<std::string> names;
  const std::string suffix = ".replay";
  for (const std::string& name : FolderEntryNames(folder)) {
    if (name[0] != '.' && name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

void PruneReplays(const std::string& folder, size_t keep, const std::set<std::string>& alsoKept,
                  int64_t nowMs) {
  const std::vector<std::string> names = ReplayFileNames(folder);
  // The names begin with the time ("20261230-101502-347"), so they sort as the times do.
  constexpr size_t kTimeLength = 19;
  // The first 19 characters are the date, the time and the milliseconds, such as
  // "20261230-101502-347"; the cave and level given here are cut off.
  const std::string present = ReplayFileName(nowMs, 0, 0, 1).substr(0, kTimeLength);
  // Starts with the newest first. The stable partition moves the future names to the front in that
  // order, so the furthest leads, and the reversal turns the rest to oldest first. With times 1,
  // 2, 3, 8, 9 and the present at 5, the order becomes 9, 8, 1, 2, 3; keeping two removes 9, 8 and
  // 1.
  std::vector<std::string> order(names.rbegin(), names.rend());
  const auto future = std::stable_partition(order.begin(), order.end(), [&](const std::string& n) {
    return n.compare(0, kTimeLength, present) > 0;
  });
  std::reverse(future, order.end());  // after the future ones, the oldest first
  size_t left = 0;  // the replays that count against `keep`: all but the ones kept anyway
  // Counts only files that are in the folder, so a name in alsoKept whose file is gone does not
  // change how many others stay.
  for (const std::string& name : names) left += alsoKept.count(name) == 0;
  for (const std::string& name : order) {
    if (left <= keep) break;
    if (alsoKept.count(name) != 0) continue;
    RemoveFile(folder + "/" + name);
    --left;
  }
}

void PruneReplays(const std::string& folder, size_t keep, const std::set<std::string>& alsoKept) {
  using namespace std::chrono;
  PruneReplays(folder, keep, alsoKept,
               duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// RemoveKeptSetsNotIn recognises files by this form, 64 characters and ".cav", so the two must
// change together.
std::string KeptSetPath(const std::string& playerFolder, const std::string& setSha) {
  return playerFolder + "/caves/sets/" + setSha + ".cav";
}

// Call it with the SHA-256 of these very bytes: the name is not checked against them here, and a
// file already under that name is taken as the same set.
int KeepSetOfReplays(const std::string& playerFolder, const std::string& setSha,
                     const std::vector<uint8_t>& bytes) {
  std::error_code made;
  std::filesystem::create_directories(PathFromUtf8(playerFolder + "/caves/sets"), made);
  if (made) return made.value();
  const int error = WriteFileSafely(KeptSetPath(playerFolder, setSha),
                                    std::string(bytes.begin(), bytes.end()), SafeWrite::NeverOver);
  return error == EEXIST ? 0 : error;  // kept by its content: the one there is the same
}

// Reads and parses every replay in the folder. A file that cannot be read or parsed adds no name
// to the result.
std::set<std::string> SetsNamedByReplays(const std::string& replayFolder) {
  std::set<std::string> named;
  for (const std::string& name : ReplayFileNames(replayFolder)) {
    std::string text, error;
    Replay replay;
    if (ReadOutsideFile(replayFolder + "/" + name, kReplayFileLimit, ReadFrom::Game, &text) &&
        ParseReplay(text, &replay, &error)) {
      named.insert(replay.setSha);
    }
  }
  return named;
}

void RemoveKeptSetsNotIn(const std::string& playerFolder, const std::set<std::string>& named) {
  const std::string folder = playerFolder + "/caves/sets";
  const std::string suffix = ".cav";
  for (const std::string& name : FolderEntryNames(folder)) {
    // Only names of exactly 68 characters ending in ".cav" are considered, so other files in the
    // folder stay. The length test also keeps the compare and the substr in range.
    if (name.size() != 64 + suffix.size() || name.compare(64, suffix.size(), suffix) != 0) continue;
    if (named.count(name.substr(0, 64)) == 0) RemoveFile(folder + "/" + name);
  }
}

void RemoveWriteLeftovers(const std::string& folder) {
  for (const std::string& name : FolderEntryNames(folder)) {
    if (IsSafeWriteLeftover(name)) RemoveFile(folder + "/" + name);
  }
}
