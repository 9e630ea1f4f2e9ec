// The program log caught in memory for a test: while a LogCapture lives, every line the game's
// logger writes is kept here as "<mark> <text>" (marks '-', '!', '#') instead of the log file.
#pragma once

#include <string>
#include <vector>

class LogCapture {
 public:
  LogCapture();   // forgets earlier lines and diverts the log here
  ~LogCapture();  // later lines are dropped: a test program never writes "Error Log.txt"
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const;  // in the order they were logged
  bool Has(const std::string& line) const;        // a line equal to "<mark> <text>"
  bool Has(char mark, const std::string& text) const;
  int CountStartingWith(const std::string& prefix) const;
  // The caught lines that appear in `wanted`, in the order they were logged.
  std::vector<std::string> Only(const std::vector<std::string>& wanted) const;
  std::vector<std::string> Errors() const;  // the texts of the '!' lines, without the mark
  void Clear();
};

// Drops every line of the program log from now on, for programs that check no lines and must
// neither write the log file nor calibrate the timer for its time stamps.
void DiscardLog();
