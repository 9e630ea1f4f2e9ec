// gravlox-tool replay-check: plays a replay headless on its cave set and compares the outcome
// and the final play state with what the replay says; one status line on standard output,
// the reasons of a failure on standard error.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/FileNames.h"
#include "platform/core/SafeFile.h"
#include "replay/Replay.h"
#include "replay/ReplayPlay.h"
#include "replay/ReplaySet.h"
#include "tools/ToolCommand.h"

namespace {

// The set is looked up where the game ran (the first place that has a file of its name), or in
// the folder above the replay's when none has.
bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(PathFromUtf8(path), ignored);
}

std::string DefaultSetPath(const std::string& replayPath, const Replay& replay) {
  const std::vector<std::string> candidates = ReplaySetCandidates(replayPath, replay, false);
  for (const std::string& candidate : candidates) {
    if (Exists(candidate)) return candidate;
  }
  return candidates[replay.setPath.empty() ? 0 : 1];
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
  const std::string setPath = argc == 3 ? argv[2] : DefaultSetPath(path, replay);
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
