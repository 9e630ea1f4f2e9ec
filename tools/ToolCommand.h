// The command table of gravlox-tool: each subcommand is defined in a file of its own and listed
// in the table of tools/ToolCommand.cpp (a table, so the commands survive a static library).
#pragma once

#include <span>

struct ToolCommand {
  using Handler = int (*)(int argc, char** argv);  // argv[0] is the subcommand's name

  const char* name;
  const char* arguments;  // shown in the usage text
  const char* summary;
  Handler handler;
};

// Every subcommand, in the order of the usage text.
std::span<const ToolCommand* const> ToolCommands();

// The subcommands, each defined in the file of its name.
extern const ToolCommand kCaveBuildCommand;
extern const ToolCommand kCaveDumpCommand;
extern const ToolCommand kCaveHashCommand;
extern const ToolCommand kCavePlayCommand;
extern const ToolCommand kCaveRawCommand;
extern const ToolCommand kCaveSolveCommand;
extern const ToolCommand kCaveSourceCommand;
extern const ToolCommand kImageDecodeCommand;
extern const ToolCommand kMakeAssetsCommand;
extern const ToolCommand kReplayCheckCommand;

// Exit statuses of every subcommand.
constexpr int kToolOk = 0;
constexpr int kToolFailed = 1;      // the work failed (bad file, bad data)
constexpr int kToolUsageError = 2;  // the command line was wrong
