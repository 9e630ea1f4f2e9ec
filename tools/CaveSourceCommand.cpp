// gravlox-tool cave-source: writes one cave of a cave set file as a readable source, from
// which cave-build gives back the bytes the game reads.
#include <cstdio>
#include <filesystem>
#include <string>

#include "cave/Cave.h"
#include "cave/CaveSource.h"
#include "cave/CaveSourceWriter.h"
#include "platform/core/SafeFile.h"
#include "tools/CaveToolSupport.h"
#include "tools/ToolCommand.h"

namespace {

// The cave's name from a source beside the set, else "Cave X".
std::string NameOfCave(const std::string& setPath, int caveIndex) {
  // A bare file name such as "my.set" has an empty parent path, so the current folder is searched
  // in its place.
  const std::filesystem::path folder = std::filesystem::path(setPath).parent_path();
  const std::string name = CaveNamesInFolder(folder.empty() ? "." : folder.string())[caveIndex];
  // An empty entry means no source named this cave; index 2 then gives "Cave C".
  return name.empty() ? std::string("Cave ") + char('A' + caveIndex) : name;
}

int Run(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gravlox-tool cave-source SET CAVE OUT.cave\n");
    return kToolUsageError;
  }
  int caveIndex = 0;
  if (!ParseCaveArgument(argv[2], &caveIndex)) {
    std::fprintf(stderr, "bad cave '%s': expected a letter A to T or a number 0 to 19\n", argv[2]);
    return kToolUsageError;
  }
  // This Cave only holds the loaded set bytes for the writer below; no cave is started on it.
  Cave reader;
  if (!LoadCaveSetArgument(reader, argv[1])) return kToolFailed;
  WrittenCaveSource source;
  std::string error;
  // The whole source is built in memory first, so a cave that cannot be written out as text ends
  // the command before OUT.cave is touched.
  if (!WriteCaveSource(reader.caveSetData, caveIndex, NameOfCave(argv[1], caveIndex), source,
                       error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return kToolFailed;
  }
  const int failure =
      WriteFileSafely(argv[3], source.text, SafeWrite::Replace, WriteTo::CommandLine);
  if (failure != 0) {
    std::fprintf(stderr, "%s: cannot be written (%s)\n", argv[3],
                 WriteFailureText(failure).c_str());
    return kToolFailed;
  }
  // A broken house rule is a warning, not a failure: the file has been written by now and the
  // command still returns kToolOk. The check comes after the write so that the warning only speaks
  // of a source that exists.
  if (!source.fault.empty()) {
    std::fprintf(stderr,
                 "%s: warning: cave %c breaks a house rule, %s; the source says so (%s), and "
                 "cave-build builds it with a warning\n",
                 argv[3], 'A' + caveIndex, source.fault.c_str(), kBreaksHouseRules);
  }
  return kToolOk;
}

}  // namespace

// Run has internal linkage, so this record's pointer is the way other code reaches it.
const ToolCommand kCaveSourceCommand{
    "cave-source", "SET CAVE OUT.cave",
    "writes cave CAVE (A-T or 0-19) of a cave set file as a .cave source", &Run};
