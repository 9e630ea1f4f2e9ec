// The replays/ folder: file names by UTC time to the millisecond, the cave and the level
// ("20261230-101502-347-A1.replay", then "-2", "-3" ... for a name already taken); writing a
// replay without ever overwriting one; keeping the newest and the ones records point to.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "replay/Replay.h"

constexpr size_t kReplaysKept = 1000;

// `unixMs`: milliseconds since 1970 (UTC); `counter` 1 for the plain name.
std::string ReplayFileName(int64_t unixMs, int caveIndex, int level, int counter);
// Writes the replay into `folder` (made when missing) under the first free name. Returns 0 and
// the name, or the errno of the failure.
int SaveReplayFile(const std::string& folder, const Replay& replay, int64_t unixMs,
                   std::string* name);
// The replay files of the folder, sorted by name (so by time).
std::vector<std::string> ReplayFileNames(const std::string& folder);
// Removes the oldest replays beyond `keep`, except those in `alsoKept`.
void PruneReplays(const std::string& folder, size_t keep, const std::set<std::string>& alsoKept);
// Removes the temporary files a crash left behind.
void RemoveWriteLeftovers(const std::string& folder);
