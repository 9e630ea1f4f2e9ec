// Shared pieces of the cave subcommands of gravlox-tool: reading the cave and level arguments
// and starting a cave from a cave set file, with one clear error line on failure.
#pragma once

#include "cave/Cave.h"

// Cave argument: a letter A to T (either case) or a number 0 to 19. False when it is neither.
bool ParseCaveArgument(const char* text, int* caveIndex);
// Level argument: 1 to 5, returned as 0 to 4. False otherwise.
bool ParseLevelArgument(const char* text, int* level);
// Reads the set named on the command line (a file, a pipe or a device, up to the set's limit).
// On failure prints one line naming the file and why on standard error and returns false.
bool LoadCaveSetArgument(Cave& cave, const char* setPath);
// Checks the cave and level arguments, loads the set and starts the cave. On failure prints
// one line naming the problem on standard error and returns false.
bool StartCaveFromArguments(Cave& cave, const char* setPath, const char* caveText,
                            const char* levelText);
