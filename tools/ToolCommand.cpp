// The table of gravlox-tool's subcommands.
#include "tools/ToolCommand.h"

// Hands out a view of a static table of pointers, so the span stays valid after the call and no
// command is copied.
std::span<const ToolCommand* const> ToolCommands() {
  static constexpr const ToolCommand* kTable[] = {
      &kCaveBuildCommand,  &kCaveDumpCommand,    &kCaveHashCommand,   &kCavePlayCommand,
      &kCaveRawCommand,    &kCaveSolveCommand,   &kCaveSourceCommand, &kImageDecodeCommand,
      &kMakeAssetsCommand, &kReplayCheckCommand,
  };
  return kTable;
}
