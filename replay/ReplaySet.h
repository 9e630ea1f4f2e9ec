// Where a replay's cave set is found: the copy kept by its content in the game's folder
// (caves/sets/SHA.cav), the set the game was started on by its path, then the
// folder above the replay's folder (the game's folder, where replays/ lies), then that folder's
// caves/, where the cave editor writes the sets it test-plays and saves. The game, given a
// replay from another player, also looks in its own folder and its caves/.
#pragma once

#include <string>
#include <vector>

#include "replay/Replay.h"

// The places to look, in order; `alsoHere` adds the working folder's set and its caves/.
std::vector<std::string> ReplaySetCandidates(const std::string& replayPath, const Replay& replay,
                                             bool alsoHere);

// The first candidate that holds exactly the replay's set (by its SHA-256), read into `bytes`.
// False, with `error` a sentence for the player, when none does.
bool FindReplaySet(const std::string& replayPath, const Replay& replay, std::string* setPath,
                   std::vector<uint8_t>* bytes, std::string* error);
