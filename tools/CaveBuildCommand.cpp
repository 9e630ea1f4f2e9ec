// gravlox-tool cave-build: compiles the cave sources of a directory into a cave set file.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/CaveSource.h"
#include "tools/ToolCommand.h"

namespace {

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gravlox-tool cave-build SRC OUT.cav\n");
    return kToolUsageError;
  }
  std::vector<uint8_t> setFile;
  std::string error;
  if (!BuildCaveSetFromDirectory(argv[1], setFile, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kToolFailed;
  }
  FILE* out = std::fopen(argv[2], "wb");
  bool written =
      out != nullptr && std::fwrite(setFile.data(), 1, setFile.size(), out) == setFile.size();
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    std::remove(argv[2]);
    return kToolFailed;
  }
  return kToolOk;
}

}  // namespace

const ToolCommand kCaveBuildCommand{
    "cave-build", "SRC OUT.cav", "compiles the .cave sources in directory SRC into a cave set file",
    &Run};
