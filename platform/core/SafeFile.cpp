// What every system's form of the reader and writer shares: the messages and the names.
#include "platform/core/SafeFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/FileNames.h"
#include "platform/core/SafeFileShared.h"

namespace {

// The kinds that share the last return have no phrase of their own. FileReadProblem compares
// against that exact text, so the two must change together.
std::string KindText(FileKind kind) {
  switch (kind) {
    case FileKind::Folder: return "a folder";
    case FileKind::Fifo: return "a FIFO";
    case FileKind::Device: return "a device";
    case FileKind::Socket: return "a socket";
    case FileKind::Missing:
    case FileKind::Regular:
    case FileKind::Other: break;
  }
  return "not a regular file";
}

// A unit is used only when it divides evenly, so no limit is rounded: 16777216 gives "16 MB",
// 1572864 gives "1536 KB" and 1500 stays "1500 bytes".
std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string FileReadProblem(const FileRead& read) {
  switch (read.failure) {
    case ReadFailure::None: return "";
    case ReadFailure::Missing: return "does not exist";
    case ReadFailure::DanglingLink:
      return "is a link to \"" + read.linkTarget + "\", which does not exist";
    case ReadFailure::NotAFile: {
      const std::string kind = KindText(read.kind);
      // The fallback phrase already says it is not a file, so the ending is added only to the
      // named kinds.
      return kind == "not a regular file" ? "is " + kind : "is " + kind + ", not a file";
    }
    case ReadFailure::TooLong: return "is longer than " + SizeText(read.limit) + ", not read";
    case ReadFailure::NoWriter: return "is a FIFO no program writes to";
    case ReadFailure::Stalled: return "is a pipe that sent nothing for too long";
    case ReadFailure::Unreadable: return "cannot be read (" + WriteFailureText(read.error) + ")";
  }
  return "cannot be read";
}

std::string DescribeFileRead(const std::string& path, const FileRead& read) {
  return path + ": " + FileReadProblem(read);
}

// Goes through the string form and copies, so both buffers exist for a moment. A failed read
// leaves the text empty, which empties the vector too.
FileRead ReadOutsideFile(const std::string& path, size_t limit, ReadFrom from,
                         std::vector<uint8_t>* contents) {
  std::string text;
  const FileRead read = ReadOutsideFile(path, limit, from, &text);
  contents->assign(text.begin(), text.end());
  return read;
}

bool ReadWholeFile(const std::string& path, std::string* contents, size_t limit) {
  return ReadOutsideFile(path, limit, ReadFrom::Game, contents).Ok();
}

std::string WriteFailureText(int error) {
  std::string text = std::strerror(error);
  // Lowers the first letter so that the text fits inside a sentence, but leaves it when a second
  // capital follows, as in an abbreviation.
  if (!text.empty() && std::isupper(static_cast<unsigned char>(text[0])) &&
      (text.size() < 2 || !std::isupper(static_cast<unsigned char>(text[1])))) {
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  }
  return text;
}

bool IsSafeWriteLeftover(const std::string& fileName) {
  return fileName.size() > 1 && fileName[0] == '.' && fileName.find(".tmp-") != std::string::npos;
}

std::vector<long> DamagedNumbers(const std::string& folder, const std::string& name) {
  const std::string prefix = name + ".damaged.";
  std::vector<long> numbers;
  for (const std::string& entry : FolderEntryNames(folder)) {
    // The prefix ends in a dot, so a plain "NAME.damaged" is passed over. An entry with nothing
    // after the prefix must go here, because std::stol throws on empty text.
    if (entry.compare(0, prefix.size(), prefix) != 0 || entry.size() == prefix.size()) continue;
    const std::string digits = entry.substr(prefix.size());
    // Nine digits at most keep std::stol in range even where long has 32 bits.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    numbers.push_back(std::stol(digits));
  }
  // Sorted as numbers, 2 comes before 10. KeepDamagedCopy relies on this, taking the last as the
  // newest and deleting from the front.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}
