// gravlox-tool replay-check: plays a replay headless on its cave set and compares the outcome
// and the final play state with what the replay says; one status line on standard output,
// the reasons of a failure on standard error.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/SafeFile.h"
#include "replay/Replay.h"
#include "replay/ReplayFolder.h"
#include "replay/ReplayPlay.h"
#include "tools/ToolCommand.h"

namespace {

// The set is looked up where the game ran (the folder above the replay's): the copy kept by
// the SHA-256 the replay names, else the set by its name there or in its caves/ folder, where
// the cave editor writes the sets it test-plays and saves.
std::string DefaultSetPath(const std::string& replayPath, const Replay& replay) {
  const size_t slash = replayPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : replayPath.substr(0, slash);
  const std::string kept = KeptSetPath(folder + "/..", replay.setSha);
  if (access(kept.c_str(), F_OK) == 0) return kept;
  const std::string beside = folder + "/../" + replay.setName;
  const std::string editors = folder + "/../caves/" + replay.setName;
  return access(beside.c_str(), F_OK) != 0 && access(editors.c_str(), F_OK) == 0 ? editors : beside;
}

int Run(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: gravlox-tool replay-check FILE [SET]\n", stderr);
    return kToolUsageError;
  }
  const std::string path = argv[1];
  std::string text;
  if (const FileRead read = ReadOutsideFile(path, kReplayFileLimit, ReadFrom::CommandLine, &text);
      !read) {
    std::printf("%s unreadable\n", path.c_str());
    std::fprintf(stderr, "cannot read the replay %s\n", DescribeFileRead(path, read).c_str());
    return kToolFailed;
  }
  Replay replay;
  std::string error;
  if (!ParseReplay(text, &replay, &error)) {
    std::printf("%s damaged\n", path.c_str());
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return kToolFailed;
  }
  // A set the game was started on by its path is looked for there first.
  std::string setPath = argc == 3 ? argv[2] : DefaultSetPath(path, replay);
  if (argc == 2 && !replay.setPath.empty() && access(replay.setPath.c_str(), F_OK) == 0 &&
      setPath.find("/caves/sets/") == std::string::npos) {
    setPath = replay.setPath;
  }
  std::string setText;
  // The set named in the replay is the replay's own word: read as the game reads its files.
  const ReadFrom setFrom = argc == 3 ? ReadFrom::CommandLine : ReadFrom::Game;
  if (const FileRead read = ReadOutsideFile(setPath, kCaveSetFileLimit, setFrom, &setText); !read) {
    std::printf("%s\n", ReplayStatusLine(replay, false).c_str());
    std::fprintf(stderr, "cannot read the cave set %s\n", DescribeFileRead(setPath, read).c_str());
    return kToolFailed;
  }
  const std::vector<uint8_t> setBytes(setText.begin(), setText.end());
  std::vector<std::string> reasons;
  const bool ok = CheckReplay(replay, setBytes, &reasons);
  std::printf("%s\n", ReplayStatusLine(replay, ok).c_str());
  for (const std::string& reason : reasons)
    std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.c_str());
  return ok ? kToolOk : kToolFailed;
}

}  // namespace

const ToolCommand kReplayCheckCommand{
    "replay-check", "FILE [SET]",
    "plays a replay headless and compares its outcome and final state "
    "(SET: the set named in it, in the folder above the replay's)",
    &Run};
