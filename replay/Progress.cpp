// The progress file's text form, and its reading and writing in the player's folder.
#include "replay/Progress.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"
#include "replay/Replay.h"

namespace {

// Both words include their space, and ParseProgress uses their lengths as the plain numbers 9 and
// 10; a change here needs those changed too.
constexpr const char* kSetPathWord = "set-path ";
constexpr const char* kKnownSetWord = "known-set ";

// Splits at any stretch of white space, so it suits lines of fixed words but not paths, which may
// hold spaces.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool ReadCave(const std::string& word, int32_t* caveIndex) {
  if (word.size() != 1 || word[0] < 'A' || word[0] > 'T') return false;
  *caveIndex = word[0] - 'A';
  return true;
}

bool ReadLevel(const std::string& word, int32_t* level) {
  long long number = 0;
  if (!ParseNumber(word, 1, 5, &number)) return false;
  *level = static_cast<int32_t>(number - 1);
  return true;
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

// The set, set-path and run lines come first and in the order that ParseProgress demands; it takes
// finished and known-set lines in any order after them. Cave 2 at level 0 with 120 points is
// written as "run C 1 120".
std::string FormatProgress(const Progress& progress) {
  std::string text = std::string(kProgressVersionLine) + "\n";
  text += "set " + progress.setSha + "\n";
  text += kSetPathWord + progress.setPath + "\n";
  text += "run " + std::string(1, static_cast<char>('A' + progress.caveIndex)) + " " +
          std::to_string(progress.level + 1) + " " + std::to_string(progress.score) + "\n";
  for (const Progress::Level& done : progress.finished) {
    text += "finished " + done.first + " " + std::to_string(done.second + 1) + "\n";
  }
  for (const std::string& path : progress.knownSets) text += kKnownSetWord + path + "\n";
  return text + "end\n";
}

bool ParseProgress(const std::string& text, Progress* progress, std::string* error) {
  *progress = Progress{};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  auto next = [&]() {
    ++number;
    return static_cast<bool>(std::getline(in, line));
  };
  if (!next() || line != kProgressVersionLine) {
    return fail(std::string("expected \"") + kProgressVersionLine + "\"");
  }
  if (text.back() != '\n') {
    number = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    return fail("the file is cut short");
  }
  std::vector<std::string> w;
  if (!next() || (w = Words(line)).size() != 2 || w[0] != "set" || !IsSha256Hex(w[1])) {
    return fail("expected \"set SHA-256\"");
  }
  progress->setSha = w[1];
  // rfind at position 0 tests for the prefix, and a size of 9 means that no path follows it. The
  // path is then taken whole, with its spaces.
  if (!next() || line.rfind(kSetPathWord, 0) != 0 || line.size() == 9) {
    return fail("expected \"set-path PATH\"");
  }
  progress->setPath = line.substr(9);
  long long score = 0;
  if (!next() || (w = Words(line)).size() != 4 || w[0] != "run" ||
      !ReadCave(w[1], &progress->caveIndex) || !ReadLevel(w[2], &progress->level) ||
      !ParseNumber(w[3], 0, 2000000000, &score)) {
    return fail("expected \"run CAVE LEVEL SCORE\"");
  }
  progress->score = static_cast<int32_t>(score);
  while (next()) {
    if (line == "end") {
      // next() has moved number on, so the error names the line after "end".
      if (next()) return fail("text after \"end\"");
      return true;
    }
    // Tested before the line is split into words, as the path may hold spaces.
    if (line.rfind(kKnownSetWord, 0) == 0 && line.size() > 10) {
      progress->knownSets.insert(line.substr(10));
      continue;
    }
    int32_t level = 0;
    if ((w = Words(line)).size() != 3 || w[0] != "finished" || !IsSha256Hex(w[1]) ||
        !ReadLevel(w[2], &level)) {
      return fail("expected \"finished SHA-256 LEVEL\" or \"known-set PATH\"");
    }
    // A level listed twice is kept once, as finished is a set.
    progress->finished.insert({w[1], level});
  }
  return fail("expected \"end\" (the file is cut short)");
}

ProgressRead LoadProgressFile(const std::string& path, Progress* progress) {
  *progress = Progress{};
  std::string text, error;
  const FileRead read = ReadOutsideFile(path, kRecordsFileLimit, ReadFrom::Game, &text);
  // Returns before the part below that moves the file and logs.
  if (read.failure == ReadFailure::Missing) return ProgressRead::Missing;
  if (!read) {
    error = FileReadProblem(read);
  } else if (ParseProgress(text, progress, &error)) {
    return ProgressRead::Read;
  }
  *progress = Progress{};
  // Moved away so that the next save does not replace it. What ParseProgress had filled in before
  // it failed is already cleared.
  const std::string aside = MoveFileAside(path);
  Logger::Instance().Error("Damaged progress file \"%s\" (%s) moved to \"%s\"; starting afresh",
                           FileName(path).c_str(), error.c_str(), FileName(aside).c_str());
  return ProgressRead::Damaged;
}

int SaveProgressFile(const std::string& path, const Progress& progress) {
  // A line break would end a path's line early.
  auto breaks = [](const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
  };
  // Refused before anything is written, so the file on disk stays as it was. An empty path would
  // give a line that ParseProgress rejects, so a Progress with its default values cannot be saved
  // until setPath is filled in.
  if (breaks(progress.setPath) || progress.setPath.empty()) return EINVAL;
  for (const std::string& known : progress.knownSets) {
    if (breaks(known) || known.empty()) return EINVAL;
  }
  return WriteFileSafely(path, FormatProgress(progress), SafeWrite::Replace);
}
