// Finding a replay's cave set.
#include "replay/ReplaySet.h"

#include <filesystem>

#include "platform/core/FileNames.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"
#include "replay/ReplayFolder.h"

// The order matters because FindReplaySet stops at the first match: the kept copy is inserted at
// the front, ahead of setPath, and the paths built from setName follow. Nothing is checked here,
// so a candidate need not exist.
std::vector<std::string> ReplaySetCandidates(const std::string& replayPath, const Replay& replay,
                                             bool alsoHere) {
  std::vector<std::string> candidates;
  if (!replay.setPath.empty()) candidates.push_back(replay.setPath);
  const std::filesystem::path parent = PathFromUtf8(replayPath).parent_path();
  // A bare file name has no parent; without the "." the paths below would begin with "/.." and be
  // looked up from the root.
  const std::string folder = parent.empty() ? "." : Utf8FromPath(parent);
  candidates.insert(candidates.begin(), KeptSetPath(folder + "/..", replay.setSha));
  candidates.push_back(folder + "/../" + replay.setName);
  candidates.push_back(folder + "/../caves/" + replay.setName);
  if (alsoHere) {
    candidates.push_back(KeptSetPath(".", replay.setSha));
    candidates.push_back("./" + replay.setName);
    candidates.push_back("./caves/" + replay.setName);
  }
  return candidates;
}

bool FindReplaySet(const std::string& replayPath, const Replay& replay, std::string* setPath,
                   std::vector<uint8_t>* bytes, std::string* error) {
  bool foundOther = false;
  for (const std::string& candidate : ReplaySetCandidates(replayPath, replay, true)) {
    if (!ReadOutsideFile(candidate, kCaveSetFileLimit, ReadFrom::Game, bytes)) continue;
    if (Sha256Hex(bytes->data(), bytes->size()) == replay.setSha) {
      *setPath = candidate;
      return true;
    }
    // Readable but with another hash, so the search goes on; this only picks the message if none
    // matches.
    foundOther = true;
  }
  // The last file read may still be in here, and it is not the replay's set.
  bytes->clear();
  *error = foundOther ? "the cave set \"" + replay.setName +
                            "\" found for the replay is not the one it was played on"
                      : "the cave set \"" + replay.setName +
                            "\" of the replay is not beside it, in its caves/ folder or here";
  return false;
}
