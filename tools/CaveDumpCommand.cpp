// gravlox-tool cave-dump: writes a decoded cave's text dump to standard output.
#include <cstdio>

#include "tools/CaveToolSupport.h"
#include "tools/ToolCommand.h"

namespace {

// Starts the chosen cave, takes its dump as one string and writes that out; a failed start ends
// the run before any dump.
int Run(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gravlox-tool cave-dump SET CAVE LEVEL\n");
    return kToolUsageError;
  }
  Cave cave;
  if (!StartCaveFromArguments(cave, argv[1], argv[2], argv[3])) return kToolFailed;
  const std::string text = cave.DumpString();
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Buffered output may fail only when flushed, so the flush decides the exit code.
  return std::fflush(stdout) == 0 ? kToolOk : kToolFailed;
}

}  // namespace

const ToolCommand kCaveDumpCommand{"cave-dump", "SET CAVE LEVEL",
                                   "writes the decoded cave (A-T or 0-19, level 1-5) as text",
                                   &Run};
