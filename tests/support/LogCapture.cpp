// The test programs' one catcher of log lines.
#include "tests/support/LogCapture.h"

#include <algorithm>

#include "platform/core/Logger.h"

namespace {

// One list for the whole program, since the sink given to Logger is a plain function and carries
// no LogCapture with it. Two captures alive at once would share these lines and clear them for
// each other.
std::vector<std::string>& CaughtLines() {
  static std::vector<std::string> lines;
  return lines;
}

void Catch(char mark, const char* message) {
  CaughtLines().push_back(std::string(1, mark) + " " + message);
}

void Drop(char, const char*) {}

}  // namespace

LogCapture::LogCapture() {
  CaughtLines().clear();
  Logger::SetSink(&Catch);
}

LogCapture::~LogCapture() {
  CaughtLines().clear();
  DiscardLog();
}

// The reference is to the live list: lines logged later appear in it, and Clear() or the end of
// the capture empties it.
const std::vector<std::string>& LogCapture::Lines() const {
  return CaughtLines();
}

bool LogCapture::Has(const std::string& line) const {
  return std::find(Lines().begin(), Lines().end(), line) != Lines().end();
}

bool LogCapture::Has(char mark, const std::string& text) const {
  return Has(std::string(1, mark) + " " + text);
}

int LogCapture::CountStartingWith(const std::string& prefix) const {
  return static_cast<int>(std::count_if(Lines().begin(), Lines().end(), [&](const std::string& l) {
    return l.rfind(prefix, 0) == 0;
  }));
}

// A wanted line logged twice is kept twice, so comparing the result with a list checks order and
// repeats together.
std::vector<std::string> LogCapture::Only(const std::vector<std::string>& wanted) const {
  std::vector<std::string> kept;
  for (const std::string& line : Lines()) {
    if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) kept.push_back(line);
  }
  return kept;
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> errors;
  for (const std::string& line : Lines()) {
    if (line.rfind("! ", 0) == 0) errors.push_back(line.substr(2));
  }
  return errors;
}

void LogCapture::Clear() {
  CaughtLines().clear();
}

void DiscardLog() {
  Logger::SetSink(&Drop);
}
