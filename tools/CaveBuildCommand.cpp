// gravlox-tool cave-build: compiles the cave sources of a directory into a cave set file.
#include <cstdio>
#include <string>
#include <vector>

#include "cave/CaveSource.h"
#include "platform/core/SafeFile.h"
#include "tools/ToolCommand.h"

namespace {

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gravlox-tool cave-build SRC OUT.cav\n");
    return kToolUsageError;
  }
  std::vector<uint8_t> setFile;
  std::vector<std::string> warnings;
  std::string error;
  const bool built = BuildCaveSetFromDirectory(argv[1], setFile, error, &warnings);
  for (const std::string& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
  if (!built) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kToolFailed;
  }
  const int failure = WriteFileSafely(argv[2], std::string(setFile.begin(), setFile.end()),
                                      SafeWrite::Replace, WriteTo::CommandLine);
  if (failure != 0) {
    std::fprintf(stderr, "%s: cannot be written (%s)\n", argv[2],
                 WriteFailureText(failure).c_str());
    return kToolFailed;
  }
  return kToolOk;
}

}  // namespace

const ToolCommand kCaveBuildCommand{
    "cave-build", "SRC OUT.cav", "compiles the .cave sources in directory SRC into a cave set file",
    &Run};
