// The one way the game and its tools read a file from outside, and the one way they write one.
//
// Reading: a name is followed through its links; what it finally is decides what happens. The
// game reads only a regular file and never blocks on opening one; a tool also reads a pipe, a
// FIFO or a device its user named. Every read stops at a limit chosen for the kind of file,
// and a failure comes back as a value that says why, for the caller's message.
//
// Writing a player's files (replays, records, settings): the text goes to a temporary dot-file
// in the same folder, is flushed and synced, then takes the file's name, and the folder is
// synced, so a crash or power cut leaves the old file or the new one, never half of one.
// Names are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The most the game reads of each kind of file; a longer file is refused, not read on.
constexpr size_t kCaveSetFileLimit = 16u << 20;
constexpr size_t kCaveSourceFileLimit = 16u << 20;
constexpr size_t kReplayFileLimit = 64u << 20;
constexpr size_t kRecordsFileLimit = 64u << 20;  // records, stored solutions, progress, scores
constexpr size_t kConfigFileLimit = 1u << 20;
constexpr size_t kPictureFileLimit = 64u << 20;
constexpr size_t kModelFileLimit = 64u << 20;
constexpr size_t kSoundFileLimit = 64u << 20;

// What a name is, once its links are followed.
enum class FileKind { Missing, Regular, Folder, Fifo, Device, Socket, Other };

// Who named the file.
enum class ReadFrom {
  Game,         // the game's and the player's files: a regular file only, opened without blocking
  CommandLine,  // a name given to a tool: a pipe, FIFO or device is read too, to the same limit
};

enum class ReadFailure {
  None,
  Missing,       // no such file
  DanglingLink,  // a link whose target does not exist
  NotAFile,      // a folder, a FIFO, a device or a socket where a file was wanted
  TooLong,       // longer than the limit
  NoWriter,      // a FIFO no program opened for writing
  Stalled,       // a pipe whose writer sent nothing for a long while
  Unreadable,    // the system refused (permission, input/output error ...): see `error`
};

struct FileRead {
  ReadFailure failure = ReadFailure::None;
  FileKind kind = FileKind::Missing;
  std::string linkTarget;  // a dangling link's target
  size_t limit = 0;        // the limit of the read
  int error = 0;           // the system's error number when Unreadable
  bool Ok() const { return failure == ReadFailure::None; }
  explicit operator bool() const { return Ok(); }
};

// Reads all of `path` into `contents` (emptied first; left empty on failure).
FileRead ReadOutsideFile(const std::string& path, size_t limit, ReadFrom from,
                         std::string* contents);
FileRead ReadOutsideFile(const std::string& path, size_t limit, ReadFrom from,
                         std::vector<uint8_t>* contents);

// Why a read failed, as a message: "is a folder, not a file", "is longer than 16 MB" ...
std::string FileReadProblem(const FileRead& read);
// The same after the file's name: "caves/x.cav: is a folder, not a file".
std::string DescribeFileRead(const std::string& path, const FileRead& read);

// Reads a whole regular file of at most `limit` bytes. False when it cannot be read or is longer.
bool ReadWholeFile(const std::string& path, std::string* contents, size_t limit);

enum class SafeWrite {
  Replace,    // the new file takes the place of one of the same name
  NeverOver,  // fails with EEXIST when the name is taken; nothing is overwritten
};

// Who named the file written. Whatever the name finally is when it is not a regular file (a
// device, a FIFO, /dev/stdout), the text is written straight to it; a folder is refused.
enum class WriteTo {
  PlayerFiles,  // a link in the player's folder is replaced by the file, never written through
  CommandLine,  // a regular file behind a link is replaced where it lies, in its own folder
};

// Writes `contents` to `path` as above. Returns 0, or the errno of the step that failed (the
// temporary file is then removed; the old file, if any, is untouched).
int WriteFileSafely(const std::string& path, const std::string& contents, SafeWrite mode,
                    WriteTo to = WriteTo::PlayerFiles);

// Adds `text` to the end of a log file, made when missing, without blocking and without
// following a link; `anew` empties it first. Returns 0 or the errno.
int AppendToFile(const std::string& path, const std::string& text, bool anew);

// A write's errno as the player reads it: "no space left on device".
std::string WriteFailureText(int error);

// Moves a file that could not be read out of the way: to "path.damaged", or ".damaged.2",
// ".damaged.3" and so on, never over an earlier one. Returns the new name ("" on failure).
std::string MoveFileAside(const std::string& path);

// Keeps the bytes of a damaged file as "path.damaged.N" (the next free N) without touching the
// file itself: a second name, or a copy where the folder has no second names. Only the newest
// `kept` of these stay. Returns the name kept ("" on failure).
std::string KeepDamagedCopy(const std::string& path, int kept = 10);

// True for the temporary files WriteFileSafely makes (".NAME.tmp-PID"), which a crash may
// leave behind and the game removes when it starts.
bool IsSafeWriteLeftover(const std::string& fileName);
