// The diagnostic log "Error Log.txt": one marked, time-stamped line per call, each line opened,
// written and closed at once, so the file is complete whenever the program stops.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#define GX_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

class Logger {
 public:
  // Where lines go instead of the file, for programs that keep no log (the command-line tool).
  // `mark` is '-', '!' or '#'; `message` is the caller's formatted text without the prefix.
  using Sink = void (*)(char mark, const char* message);

  static Logger& Instance();  // the program's logger on "Error Log.txt", created on first use

  Logger() = default;
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  bool Create(const char* fileName);  // empties the file and writes the start line

  int Info(const char* format, ...) GX_PRINTF(2, 3);    // "<->" progress and success
  int Error(const char* format, ...) GX_PRINTF(2, 3);   // "<!>" failures
  int Detail(const char* format, ...) GX_PRINTF(2, 3);  // "<#>" reports and measurements
  int BlankLine();

  // Diverts every line of the program's logger to `sink` (nullptr: back to the file). A logger
  // with a sink never touches the file and never calibrates the timer.
  static void SetSink(Sink sink);

  // The texts of one line's fields, pure so they can be checked for any value.
  static std::string FormatElapsed(double milliseconds);  // "[% 7.2fms]" or "[% 8.3fs]"
  static std::string FormatClock(int hours, int minutes, int seconds, int milliseconds);
  static std::string FormatDateTime(int day, int month, int year, int hours, int minutes,
                                    int seconds);  // year: full year, printed with two digits

 private:
  int WriteLine(char mark, const char* format, va_list args);
  int Append(const std::string& text);  // to the file; a failure is told once on stderr
  const char* ElapsedText();
  const char* ClockText();
  const char* DateTimeText();

  std::string fileName;
  bool nameStored = false;
  bool failureTold = false;
  bool isProgramLogger = false;  // the one on "Error Log.txt", which a sink may divert
  uint64_t previousStamp = 0;    // time-stamp counter when the previous line was written
  std::string clockBuffer;
  std::string dateTimeBuffer;
  std::string elapsedBuffer;
};
