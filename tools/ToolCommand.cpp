// The table of gravlox-tool's subcommands.
#include "tools/ToolCommand.h"

std::span<const ToolCommand* const> ToolCommands() {
  static constexpr const ToolCommand* kTable[] = {
      &kCaveBuildCommand, &kCaveDumpCommand,   &kCavePlayCommand,    &kCaveRawCommand,
      &kCaveSolveCommand, &kCaveSourceCommand, &kImageDecodeCommand, &kMakeAssetsCommand,
  };
  return kTable;
}
