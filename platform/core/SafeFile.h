// The one way the game keeps a player's files (replays, records): the text goes to a temporary
// dot-file in the same folder, is flushed and synced, then takes the file's name, and the folder
// is synced, so a crash or power cut leaves the old file or the new one, never half of one.
#pragma once

#include <string>

enum class SafeWrite {
  Replace,    // the new file takes the place of one of the same name
  NeverOver,  // fails with EEXIST when the name is taken; nothing is overwritten
};

// Writes `contents` to `path` as above. Returns 0, or the errno of the step that failed (the
// temporary file is then removed; the old file, if any, is untouched).
int WriteFileSafely(const std::string& path, const std::string& contents, SafeWrite mode);

// Moves a file that could not be read out of the way: to "path.damaged", or ".damaged.2",
// ".damaged.3" and so on, never over an earlier one. Returns the new name ("" on failure).
std::string MoveFileAside(const std::string& path);

// Reads a whole file of at most `limit` bytes. False when it cannot be read or is longer.
bool ReadWholeFile(const std::string& path, std::string* contents, size_t limit);

// True for the temporary files WriteFileSafely makes (".NAME.tmp-PID"), which a crash may
// leave behind and the game removes when it starts.
bool IsSafeWriteLeftover(const std::string& fileName);
