// gravlox-tool cave-build: compiles the cave sources of a directory into a cave set file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "cave/CaveSource.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"
#include "replay/CaveNames.h"
#include "tools/ToolCommand.h"

namespace {

// The caves' names by the SHA-256 of their records, as the game looks them up; a name the file
// cannot hold is cut, and its unprintable characters become '?'.
CaveNames NamesOf(const std::vector<uint8_t>& setFile, const std::vector<std::string>& names) {
  // The probe is never started or played: it carries the set's bytes so that CaveRecordBytes can
  // pick out one record at a time.
  Cave probe;
  probe.caveSetData = setFile;
  CaveNames byRecord;
  for (int cave = 0; cave < static_cast<int>(names.size()); ++cave) {
    std::string name = names[cave].substr(0, kCaveNameLongest);
    for (char& c : name) {
      if (c < 32 || c >= 127) c = '?';
    }
    // A nameless cave gets no entry, yet the index still advances, so later names stay with their
    // own records.
    if (name.empty()) continue;
    const std::vector<uint8_t> record = probe.CaveRecordBytes(cave);
    // Caves with identical records share one key, and the later name replaces the earlier.
    byRecord[Sha256Hex(record.data(), record.size())] = name;
  }
  return byRecord;
}

int Write(const char* path, const std::string& contents) {
  const int failure = WriteFileSafely(path, contents, SafeWrite::Replace, WriteTo::CommandLine);
  if (failure != 0) {
    std::fprintf(stderr, "%s: cannot be written (%s)\n", path, WriteFailureText(failure).c_str());
    return kToolFailed;
  }
  return kToolOk;
}

int Run(int argc, char** argv) {
  // The count is tested first, so argv[3] is read only when it exists.
  const bool withNames = argc == 5 && std::strcmp(argv[3], "--names") == 0;
  if (argc != 3 && !withNames) {
    std::fprintf(stderr, "usage: gravlox-tool cave-build SRC OUT.cav [--names NAMES.txt]\n");
    return kToolUsageError;
  }
  std::vector<uint8_t> setFile;
  std::vector<std::string> warnings, names;
  std::string error;
  const bool built = BuildCaveSetFromDirectory(argv[1], setFile, error, &warnings, &names);
  // Warnings come out before the result is looked at, so a failed build shows them too.
  for (const std::string& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
  if (!built) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kToolFailed;
  }
  // Built from a range, the string keeps zero bytes.
  const int written = Write(argv[2], std::string(setFile.begin(), setFile.end()));
  // The names are written only once the set itself is in place.
  if (written != kToolOk || !withNames) return written;
  return Write(argv[4], FormatCaveNames(NamesOf(setFile, names)));
}

}  // namespace

const ToolCommand kCaveBuildCommand{
    "cave-build", "SRC OUT.cav [--names NAMES.txt]",
    "compiles the .cave sources in directory SRC into a cave set file (and their names)", &Run};
