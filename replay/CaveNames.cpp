// The cave names file's text form.
#include "replay/CaveNames.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"

namespace {

// Printable ASCII only: the HUD's font and the panels show it as it is.
bool IsNameText(const std::string& name) {
  if (name.empty() || name.size() > kCaveNameLongest) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= 32 && c < 127; });
}

}  // namespace

// The map is sorted by SHA-256, so the same names give the same text. Each name has to pass
// IsNameText, or ParseCaveNames refuses the whole text when it is read back.
std::string FormatCaveNames(const CaveNames& names) {
  std::string text = std::string(kCaveNamesVersionLine) + "\n";
  for (const auto& [sha, name] : names) text += "name " + sha + " " + name + "\n";
  return text + "end\n";
}

bool ParseCaveNames(const std::string& text, CaveNames* names, std::string* error) {
  names->clear();
  std::istringstream in(text);
  std::string line;
  int number = 1;
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why;
    names->clear();
    return false;
  };
  if (!std::getline(in, line) || line != kCaveNamesVersionLine) {
    return fail(std::string("expected \"") + kCaveNamesVersionLine + "\"");
  }
  while (std::getline(in, line)) {
    ++number;
    if (line == "end") {
      if (std::getline(in, line)) return fail("text after \"end\"");
      // getline also accepts a last line that has no line break, so an "end" that lost its own has
      // to be caught here. text cannot be empty at this point, as lines were read from it.
      if (text.back() != '\n') return fail("the file is cut short");
      return true;
    }
    // The name starts at 70: 5 characters of "name ", 64 of SHA-256 and a space at 69. A line of
    // 70 characters or fewer leaves sha empty, so it fails at IsSha256Hex before line[69] and
    // substr(70) are reached.
    const std::string sha = line.size() > 70 ? line.substr(5, 64) : "";
    if (line.rfind("name ", 0) != 0 || !IsSha256Hex(sha) || line[69] != ' ' ||
        !IsNameText(line.substr(70))) {
      return fail("expected \"name SHA-256 NAME\"");
    }
    (*names)[sha] = line.substr(70);
  }
  return fail("expected \"end\" (the file is cut short)");
}

CaveNames LoadCaveNames(const std::string& path) {
  CaveNames names;
  std::string text, error;
  const FileRead read = ReadOutsideFile(path, kRecordsFileLimit, ReadFrom::Game, &text);
  if (read.failure == ReadFailure::Missing) return names;
  if (!read) {
    Logger::Instance().Error("The cave names \"%s\" are not read: %s", path.c_str(),
                             FileReadProblem(read).c_str());
  } else if (!ParseCaveNames(text, &names, &error)) {
    Logger::Instance().Error("The cave names \"%s\" are damaged (%s): the caves go by letter",
                             path.c_str(), error.c_str());
  }
  return names;
}
