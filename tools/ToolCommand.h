// The command table of gravlox-tool. A subcommand registers itself from its own source file:
//   static const ToolCommand command{"cave-dump", "SET CAVE LEVEL", "writes a cave as text", Run};
#pragma once

#include <vector>

struct ToolCommand {
  using Handler = int (*)(int argc, char** argv);  // argv[0] is the subcommand's name

  ToolCommand(const char* name, const char* arguments, const char* summary, Handler handler);

  const char* name;
  const char* arguments;  // shown in the usage text
  const char* summary;
  Handler handler;

  static const std::vector<const ToolCommand*>& All();
};

// Exit statuses of every subcommand.
constexpr int kToolOk = 0;
constexpr int kToolFailed = 1;      // the work failed (bad file, bad data)
constexpr int kToolUsageError = 2;  // the command line was wrong
