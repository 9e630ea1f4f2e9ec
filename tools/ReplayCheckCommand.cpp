// gravlox-tool replay-check: plays a replay headless on its cave set and compares the outcome
// and the final play state with what the replay says; one status line on standard output,
// the reasons of a failure on standard error. Given an arcade run's .run file, it checks every
// attempt the run names and that they chain as the rules of a run give them.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/FileNames.h"
#include "platform/core/SafeFile.h"
#include "replay/ArcadeRun.h"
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
  return candidates[replay.setPath.empty() ? 1 : 2];  // none there: the set beside replays/
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The set named in the replay is the replay's own word: read as the game reads its files.
bool ReadSet(const std::string& setPath, ReadFrom from, std::vector<uint8_t>* bytes) {
  if (const FileRead read = ReadOutsideFile(setPath, kCaveSetFileLimit, from, bytes); !read) {
    std::fprintf(stderr, "cannot read the cave set %s\n", DescribeFileRead(setPath, read).c_str());
    return false;
  }
  return true;
}

// "RUN.run score=1234 caves=2 A/1..C/1 attempts=7 ok"
int CheckRunFile(const std::string& path, const std::string& text, const char* setArgument) {
  ArcadeRunRecord run;
  std::string error;
  if (!ParseRun(text, &run, &error)) {
    std::printf("%s damaged\n", path.c_str());
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return kToolFailed;
  }
  const RunSummary& s = run.summary;
  const std::string status = RunFileName(run.runId) + " score=" + std::to_string(s.score) +
                             " caves=" + std::to_string(s.cavesFinished) + " " +
                             CaveAndLevel(s.startCave, s.startLevel) + ".." +
                             CaveAndLevel(s.reachedCave, s.reachedLevel) +
                             " attempts=" + std::to_string(run.attempts.size());
  Replay named;  // where the run's set is looked for: as for one of its attempts
  named.setName = run.setName;
  const std::string setPath = setArgument != nullptr ? setArgument : DefaultSetPath(path, named);
  const ReadFrom setFrom = setArgument != nullptr ? ReadFrom::CommandLine : ReadFrom::Game;
  std::vector<uint8_t> setBytes;
  std::vector<std::string> reasons;
  const bool ok =
      ReadSet(setPath, setFrom, &setBytes) && CheckRun(run, FolderOf(path), setBytes, &reasons);
  std::printf("%s %s\n", status.c_str(), ok ? "ok" : "FAILED");
  for (const std::string& reason : reasons)
    std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.c_str());
  return ok ? kToolOk : kToolFailed;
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
  if (text.compare(0, std::strlen(kRunVersionLine), kRunVersionLine) == 0) {
    return CheckRunFile(path, text, argc == 3 ? argv[2] : nullptr);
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
  std::vector<uint8_t> setBytes;
  if (!ReadSet(setPath, argc == 3 ? ReadFrom::CommandLine : ReadFrom::Game, &setBytes)) {
    std::printf("%s\n", ReplayStatusLine(replay, false).c_str());
    return kToolFailed;
  }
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
    "plays a replay headless and compares its outcome and final state, or checks every "
    "attempt of a .run file and their chain (SET: the set named in it, in the folder above)",
    &Run};
