// File names, writing and pruning in the replays folder.
#include "replay/ReplayFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/core/CalendarTime.h"
#include "platform/core/FileNames.h"
#include "platform/core/SafeFile.h"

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

int SaveReplayFile(const std::string& folder, const Replay& replay, int64_t unixMs,
                   std::string* name) {
  std::error_code made;
  std::filesystem::create_directory(PathFromUtf8(folder), made);
  if (made) return made.value();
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

// The names of the entries of `folder`, in no order; none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(PathFromUtf8(folder), error), end;
       !error && entry != end; entry.increment(error)) {
    names.push_back(Utf8FromPath(entry->path().filename()));
  }
  return names;
}

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(PathFromUtf8(path), ignored);
}

}  // namespace

std::vector<std::string> ReplayFileNames(const std::string& folder) {
  std::vector<std::string> names;
  const std::string suffix = ".replay";
  for (const std::string& name : FolderEntries(folder)) {
    if (name[0] != '.' && name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

void PruneReplays(const std::string& folder, size_t keep, const std::set<std::string>& alsoKept) {
  const std::vector<std::string> names = ReplayFileNames(folder);
  if (names.size() <= keep) return;
  for (size_t i = 0; i + keep < names.size(); ++i) {
    if (alsoKept.count(names[i]) == 0) RemoveFile(folder + "/" + names[i]);
  }
}

void RemoveWriteLeftovers(const std::string& folder) {
  for (const std::string& name : FolderEntries(folder)) {
    if (IsSafeWriteLeftover(name)) RemoveFile(folder + "/" + name);
  }
}
