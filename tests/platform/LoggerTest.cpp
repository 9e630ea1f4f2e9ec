// The log file's bytes: start line, marks, the elapsed and clock fields, CR LF line ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/core/Logger.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Relative, so the log lands in the working directory; tests can share the name because Create
// starts the file over.
const char* kPath = "logger_test.txt";

TEST(Logger, FileHoldsOnlyTheLatestRunStartingWithTheStartLine) {
  {
    // The inner scope ends the first run before the second logger opens the same path.
    Logger first;
    ASSERT_TRUE(first.Create(kPath));
    first.Info("from the first run");
  }
  Logger second;
  ASSERT_TRUE(second.Create(kPath));
  second.Error("failed %s", "here");
  second.Detail("\tOpenGL error %d", 5);
  second.Info("two\nlines");

  std::string text = ReadAll(kPath);
  EXPECT_EQ(text.find("first run"), std::string::npos);
  // Blanks pad the number, as in "[   0.00ms]". Only the millisecond form matches, so the lines
  // must be logged within a second of the start.
  const std::string field = R"(\[ {0,3}\d+\.\d\dms\] \d\d:\d\d:\d\d\.\d{3} : )";
  std::regex expected(
      "\r\n"
      "<-> " +
      field +
      R"(Start logging at \d\d\.\d\d\.\d\d \d\d:\d\d:\d\d \.\.\. )"
      "\r\n"
      "\r\n"
      "<!> " +
      field +
      "failed here\r\n"
      "<#> " +
      field +
      "\tOpenGL error 5\r\n"
      "<-> " +
      field + "two\r\nlines\r\n");
  // regex_match has to cover the whole text, so a stray byte before, between or after the lines
  // fails too.
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(Logger, StartLineShowsAFractionOfAMillisecond) {
  Logger logger;
  ASSERT_TRUE(logger.Create(kPath));
  std::string text = ReadAll(kPath);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(text, match, std::regex(R"(\[ *(\d+\.\d\d)ms\])")));
  EXPECT_LT(std::stod(match[1]), 1.0);
}

// 999.99 keeps two decimals in ms, while 1000.0 turns into seconds with three: 12345.6 ms is
// 12.3456 s, rounded to 12.346.
TEST(Logger, ElapsedFieldSwitchesToSecondsAtOneThousandMilliseconds) {
  struct Case {
    double ms;
    const char* text;
  } cases[] = {{0.004, "[   0.00ms]"},
               {999.99, "[ 999.99ms]"},
               {1000.0, "[   1.000s]"},
               {12345.6, "[  12.346s]"},
               {3.5, "[   3.50ms]"}};
  for (const Case& c : cases) EXPECT_EQ(Logger::FormatElapsed(c.ms), c.text) << c.ms;
}

TEST(Logger, ClockAndDateTexts) {
  EXPECT_EQ(Logger::FormatClock(9, 5, 3, 7), "09:05:03.007");
  EXPECT_EQ(Logger::FormatClock(23, 59, 59, 999), "23:59:59.999");
  // The arguments run day, month, year, then the time; the year keeps its last two digits, 2026
  // giving 26.
  EXPECT_EQ(Logger::FormatDateTime(30, 12, 2026, 4, 23, 50), "30.12.26 04:23:50");
  EXPECT_EQ(Logger::FormatDateTime(1, 2, 2003, 0, 0, 0), "01.02.03 00:00:00");
}

TEST(Logger, UnwritableFileLosesLinesWithoutCrashing) {
  Logger logger;
  EXPECT_FALSE(logger.Create("no-such-directory/log.txt"));
  // A nonzero result reports the lost line, after a failed Create as well as without one.
  EXPECT_NE(logger.Info("lost"), 0);
  Logger unnamed;
  EXPECT_NE(unnamed.Error("never written"), 0);
}

}  // namespace
