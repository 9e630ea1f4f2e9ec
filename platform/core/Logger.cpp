// The log file writer. Lines are stored with CR LF ends, as the game's log always has been.
#include "platform/core/Logger.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/core/CalendarTime.h"
#include "platform/core/HiResTimer.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SystemInfo.h"

namespace {

constexpr const char* kLogFileName = "Error Log.txt";
constexpr int kTimeStampFeatureBit = 4;

Logger::Sink activeSink = nullptr;

std::string FormatV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return std::string();
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  return std::string(text.data(), static_cast<size_t>(length));
}

// Text-mode line ends: every "\n" is stored as "\r\n".
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string Printf(const char* format, ...) GX_PRINTF(1, 2);
std::string Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatV(format, args);
  va_end(args);
  return text;
}

}  // namespace

Logger& Logger::Instance() {
  static bool created = false;  // set before creation runs: a failed creation is not retried
  static Logger logger;
  if (!created) {
    created = true;
    logger.isProgramLogger = true;
    if (activeSink == nullptr) logger.Create(kLogFileName);
  }
  return logger;
}

void Logger::SetSink(Sink sink) {
  activeSink = sink;
}

bool Logger::Create(const char* name) {
  if (name == nullptr) return false;
  fileName = name;
  nameStored = true;
  // A link where the log goes is replaced, never written through; a FIFO no program reads
  // leaves the game without a log instead of waiting.
  if (const int error = WriteFileSafely(fileName, "", SafeWrite::Replace); error != 0) {
    std::fprintf(stderr, "%s: the log is not being written: %s\n", fileName.c_str(),
                 WriteFailureText(error).c_str());
    nameStored = false;
    return false;
  }
  BlankLine();
  ElapsedText();  // the start line then shows only the few microseconds since this reading
  Info("Start logging at %s ... ", DateTimeText());
  BlankLine();
  return true;
}

int Logger::Info(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = WriteLine('-', format, args);
  va_end(args);
  return result;
}

int Logger::Error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = WriteLine('!', format, args);
  va_end(args);
  return result;
}

int Logger::Detail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = WriteLine('#', format, args);
  va_end(args);
  return result;
}

int Logger::BlankLine() {
  if (isProgramLogger && activeSink != nullptr) return 0;
  if (!nameStored) return 1;
  return Append("\r\n");
}

int Logger::WriteLine(char mark, const char* format, va_list args) {
  if (isProgramLogger && activeSink != nullptr) {
    activeSink(mark, FormatV(format, args).c_str());
    return 0;
  }
  if (!nameStored) return 1;
  const char* clock = ClockText();
  const char* elapsed = ElapsedText();
  std::string line = Printf("<%c> %s %s : ", mark, elapsed, clock);
  line += FormatV(format, args);
  line += '\n';
  return Append(WithCrLf(line));
}

int Logger::Append(const std::string& text) {
  const int error = AppendToFile(fileName, text, false);
  if (error != 0 && !failureTold) {
    failureTold = true;  // said once: a log that cannot be written would say it on every line
    std::fprintf(stderr, "%s: the log is not being written: %s\n", fileName.c_str(),
                 WriteFailureText(error).c_str());
  }
  return error == 0 ? 0 : 1;
}

std::string Logger::FormatElapsed(double milliseconds) {
  if (milliseconds < 1000.0) return Printf("[% 7.2fms]", milliseconds);
  return Printf("[% 8.3fs]", milliseconds / 1000.0);
}

std::string Logger::FormatClock(int hours, int minutes, int seconds, int milliseconds) {
  return Printf("%02d:%02d:%02d.%.3i", hours, minutes, seconds, milliseconds);
}

std::string Logger::FormatDateTime(int day, int month, int year, int hours, int minutes,
                                   int seconds) {
  return Printf("%02d.%02d.%02d %02d:%02d:%02d", day, month, year % 100, hours, minutes, seconds);
}

const char* Logger::ElapsedText() {
  elapsedBuffer = "0ms";
  if (!SystemInfo::Instance().HasFeature(kTimeStampFeatureBit)) return elapsedBuffer.c_str();
  HiResTimer& timer = HiResTimer::Instance();
  if (timer.ticksPerMs == 0.0) return elapsedBuffer.c_str();
  uint64_t now = timer.ReadTimeStamp();
  int64_t ticks = static_cast<int64_t>(now - previousStamp);
  previousStamp = now;
  // A counter slower than 1 MHz has no whole ticks per microsecond: no elapsed time to show.
  if (timer.ticksPerMicrosecond == 0) return elapsedBuffer.c_str();
  double milliseconds =
      static_cast<double>(ticks) / static_cast<double>(timer.ticksPerMicrosecond) / 1000.0;
  elapsedBuffer = FormatElapsed(milliseconds);
  return elapsedBuffer.c_str();
}

const char* Logger::ClockText() {
  const int64_t nowMs = WallClockMs();
  const tm local = LocalCalendar(static_cast<time_t>(nowMs / 1000));
  clockBuffer =
      FormatClock(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(nowMs % 1000));
  return clockBuffer.c_str();
}

const char* Logger::DateTimeText() {
  const tm local = LocalCalendar(std::time(nullptr));
  dateTimeBuffer = FormatDateTime(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                                  local.tm_hour, local.tm_min, local.tm_sec);
  return dateTimeBuffer.c_str();
}
