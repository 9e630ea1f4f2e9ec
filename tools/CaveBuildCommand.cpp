// gravlox-tool cave-build: compiles the cave sources of a directory into a cave set file.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/CaveSource.h"
#include "tools/SafeFileWrite.h"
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
  if (!built || !WriteFileSafely(argv[2], setFile.data(), setFile.size(), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kToolFailed;
  }
  return kToolOk;
}

}  // namespace

const ToolCommand kCaveBuildCommand{
    "cave-build", "SRC OUT.cav", "compiles the .cave sources in directory SRC into a cave set file",
    &Run};
