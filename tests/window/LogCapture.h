// Catches the program log's lines for a test: "<mark> text" per line, marks '-', '!', '#'.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Logger.h"

class LogCapture {
 public:
  LogCapture() {
    Lines().clear();
    Logger::SetSink(&Catch);
  }
  ~LogCapture() { Logger::SetSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  bool Has(const std::string& line) const {
    return std::find(Lines().begin(), Lines().end(), line) != Lines().end();
  }
  int CountStartingWith(const std::string& prefix) const {
    return static_cast<int>(std::count_if(Lines().begin(), Lines().end(),
                                          [&](const auto& l) { return l.rfind(prefix, 0) == 0; }));
  }
  // The caught lines that appear in `wanted`, in the order they were logged.
  std::vector<std::string> Only(const std::vector<std::string>& wanted) const {
    std::vector<std::string> kept;
    for (const std::string& line : Lines()) {
      if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) kept.push_back(line);
    }
    return kept;
  }
  void Clear() { Lines().clear(); }

 private:
  static void Catch(char mark, const char* message) {
    Lines().push_back(std::string(1, mark) + " " + message);
  }
};
