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
// Keeps `keep` replays besides those in `alsoKept` (the one just written, those records and
// high scores name), which always stay. The others go: first those named after the present
// time `nowMs` (a clock that was set wrong), the furthest first, then the oldest.
void PruneReplays(const std::string& folder, size_t keep, const std::set<std::string>& alsoKept,
                  int64_t nowMs);
// The same at the present time of the system's clock.
void PruneReplays(const std::string& folder, size_t keep, const std::set<std::string>& alsoKept);

// Every set a kept replay was played on is kept by its content, once, as
// "caves/sets/SHA.cav" in the player's folder, so that the replay checks out whatever becomes
// of the file it was played from.
std::string KeptSetPath(const std::string& playerFolder, const std::string& setSha);
// Writes the set there unless it is there already. Returns 0 or the errno.
int KeepSetOfReplays(const std::string& playerFolder, const std::string& setSha,
                     const std::vector<uint8_t>& bytes);
// The SHA-256 of the set each replay of the folder names.
std::set<std::string> SetsNamedByReplays(const std::string& replayFolder);
// Removes the kept sets no name in `named` (SHA-256s) points to.
void RemoveKeptSetsNotIn(const std::string& playerFolder, const std::set<std::string>& named);
// Removes the temporary files a crash left behind.
void RemoveWriteLeftovers(const std::string& folder);
