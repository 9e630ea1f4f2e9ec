// gravlox-tool: dispatches to the subcommand named by the first argument. It keeps no log file:
// the failure lines that the game would log go to standard error instead.
#include <cstdio>
#include <cstring>

#include "platform/core/Logger.h"
#include "platform/core/StandardStreams.h"
#include "tools/ToolCommand.h"

namespace {

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: gravlox-tool COMMAND [ARGUMENTS]\n\ncommands:\n");
  for (const ToolCommand* command : ToolCommands()) {
    std::fprintf(out, "  %s %s\n      %s\n", command->name, command->arguments, command->summary);
  }
}

// Log lines become messages on standard error: failures always, progress never.
void LogToStandardError(char mark, const char* message) {
  if (mark == '!') std::fprintf(stderr, "%s\n", message);
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  Logger::SetSink(LogToStandardError);
  if (argc < 2) {
    PrintUsage(stderr);
    return kToolUsageError;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
    PrintUsage(stdout);
    return kToolOk;
  }
  for (const ToolCommand* command : ToolCommands()) {
    if (std::strcmp(command->name, argv[1]) == 0) return command->handler(argc - 1, argv + 1);
  }
  std::fprintf(stderr, "gravlox-tool: unknown command '%s'\n", argv[1]);
  PrintUsage(stderr);
  return kToolUsageError;
}
