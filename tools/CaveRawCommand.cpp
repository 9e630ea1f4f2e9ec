// gravlox-tool cave-raw: writes a decoded cave's raw grid of cave-file codes to a file.
#include <cstdio>

#include "tools/CaveToolSupport.h"
#include "tools/ToolCommand.h"

namespace {

// Starts the chosen cave and has it save its own grid to OUT; either step failing gives
// kToolFailed.
int Run(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: gravlox-tool cave-raw SET CAVE LEVEL OUT\n");
    return kToolUsageError;
  }
  Cave cave;
  if (!StartCaveFromArguments(cave, argv[1], argv[2], argv[3])) return kToolFailed;
  // Zero means success; another value is the failure code that WriteFailureText puts into words,
  // so it is kept for the message.
  const int error = cave.SaveRawGrid(argv[4], WriteTo::CommandLine);
  if (error != 0) {
    std::fprintf(stderr, "cannot write raw grid '%s': %s\n", argv[4],
                 WriteFailureText(error).c_str());
    return kToolFailed;
  }
  return kToolOk;
}

}  // namespace

const ToolCommand kCaveRawCommand{
    "cave-raw", "SET CAVE LEVEL OUT",
    "writes the decoded cave's raw grid (width x height bytes) to OUT", &Run};
