// File names, writing and pruning in the replays folder.
#include "replay/ReplayFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/core/SafeFile.h"

std::string ReplayFileName(int64_t unixMs, int caveIndex, int level, int counter) {
  const time_t seconds = static_cast<time_t>(unixMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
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
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return errno;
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

std::vector<std::string> ReplayFileNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const std::string suffix = ".replay";
    if (name[0] != '.' && name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      names.push_back(name);
    }
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

void PruneReplays(const std::string& folder, size_t keep, const std::set<std::string>& alsoKept) {
  const std::vector<std::string> names = ReplayFileNames(folder);
  if (names.size() <= keep) return;
  for (size_t i = 0; i + keep < names.size(); ++i) {
    if (alsoKept.count(names[i]) == 0) unlink((folder + "/" + names[i]).c_str());
  }
}

void RemoveWriteLeftovers(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> leftovers;
  while (dirent* entry = readdir(dir)) {
    if (IsSafeWriteLeftover(entry->d_name)) leftovers.push_back(entry->d_name);
  }
  closedir(dir);
  for (const std::string& name : leftovers) unlink((folder + "/" + name).c_str());
}
