// progress.txt: written and read back, every prefix and each damage refused naming a line, and a
// damaged file moved aside with one log line while the game starts as on a first run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "replay/Progress.h"
#include "tests/support/ScratchFolder.h"

namespace {

// One sample progress is formatted, parsed, damaged and saved, and each test compares against it.
// Damage is made by replacing a piece of the formatted text, so the pieces and line numbers
// expected depend on the sample's values and on how many entries it has. The last test goes
// through real files in a scratch folder and collects what the logger says.
Progress SomeProgress() {
  Progress progress;
  progress.setPath = "/home/p/my caves/set one.cav";  // spaces run to the end of the line
  progress.setSha = std::string(64, 'a');
  // Cave and level count from 0 here but are written as a letter and from 1: 19 and 4 become "run
  // T 5".
  progress.caveIndex = 19;
  progress.level = 4;
  progress.score = 1234;
  // The first two share a SHA-256 and differ only in level, so a lookup has to match both parts.
  progress.finished = {
      {std::string(64, 'b'), 0}, {std::string(64, 'b'), 4}, {std::string(63, 'c') + "d", 2}};
  progress.knownSets = {"/home/p/other set.cav", "relative.cav"};
  return progress;
}

// Text that is not found fails the test and comes back unchanged, so a damage that no longer
// applies is noticed at its source.
std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
  size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

TEST(ProgressFile, RoundTripAndEveryProperPrefixIsRefused) {
  const Progress progress = SomeProgress();
  const std::string text = FormatProgress(progress);
  Progress read;
  std::string error;
  ASSERT_TRUE(ParseProgress(text, &read, &error)) << error;
  EXPECT_EQ(read, progress);
  EXPECT_TRUE(read.Finished(std::string(64, 'b'), 4));
  EXPECT_FALSE(read.Finished(std::string(64, 'b'), 3));
  for (size_t length = 0; length < text.size(); ++length) {
    EXPECT_FALSE(ParseProgress(text.substr(0, length), &read, &error)) << length;
    // Holds for the empty text too: every refusal has to name a line.
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
}

TEST(ProgressFile, DamageIsRefusedNamingTheLine) {
  const std::string text = FormatProgress(SomeProgress());
  struct Damage {
    const char* what;
    std::string text;
    const char* expected;
  } damages[] = {
      {"another version", ReplaceFirst(text, "progress 1", "progress 2"), "line 1:"},
      {"short SHA", ReplaceFirst(text, std::string(64, 'a'), "abc"), "line 2: expected \"set"},
      {"no path", ReplaceFirst(text, "/home/p/my caves/set one.cav", ""), "line 3:"},
      {"cave past T", ReplaceFirst(text, "run T", "run U"), "line 4: expected \"run"},
      {"level 6", ReplaceFirst(text, "run T 5", "run T 6"), "line 4:"},
      {"negative score", ReplaceFirst(text, "1234", "-1"), "line 4:"},
      {"finished level 0", ReplaceFirst(text, std::string(64, 'b') + " 1", "x 0"), "line 5:"},
      {"text after end", text + "run A 1 0\n", "line 11: text after \"end\""},
      {"no end", ReplaceFirst(text, "end\n", ""), "line 10: expected \"end\""},
      {"empty known set", ReplaceFirst(text, "known-set relative.cav", "known-set "), "line 9:"},
  };
  for (const Damage& damage : damages) {
    Progress read;
    std::string error;
    EXPECT_FALSE(ParseProgress(damage.text, &read, &error)) << damage.what;
    EXPECT_NE(error.find(damage.expected), std::string::npos) << damage.what << ": " << error;
  }
}

// Outside the test because KeepLine is a plain function and has nowhere else to put the text. The
// test empties it before use.
std::string logged;
void KeepLine(char mark, const char* message) {
  logged += std::string(1, mark) + message + "\n";
}

TEST(ProgressFile, SavedThroughTheSafeWriterAndDamageMovedAsideOnce) {
  ScratchFolder folder;
  const std::string path = folder.Path() + "/progress.txt";
  logged.clear();
  Logger::SetSink(KeepLine);
  Progress read;
  EXPECT_EQ(LoadProgressFile(path, &read), ProgressRead::Missing);
  ASSERT_EQ(SaveProgressFile(path, SomeProgress()), 0);
  EXPECT_EQ(LoadProgressFile(path, &read), ProgressRead::Read);
  EXPECT_EQ(read, SomeProgress());

  Progress broken = SomeProgress();
  // The format gives the path one line, so a newline in it could not be read back. The save must
  // fail before the good file is touched.
  broken.setPath = "two\nlines";
  EXPECT_NE(SaveProgressFile(path, broken), 0);
  EXPECT_EQ(LoadProgressFile(path, &read), ProgressRead::Read) << "the old file stays";

  ASSERT_EQ(WriteFileSafely(path, "gravlox-progress 1\nset x\n", SafeWrite::Replace), 0);
  EXPECT_EQ(LoadProgressFile(path, &read), ProgressRead::Damaged);
  // The values of the good file read before must not linger after a damaged one.
  EXPECT_EQ(read, Progress{});
  EXPECT_FALSE(std::filesystem::exists(path));
  std::string kept;
  ASSERT_TRUE(ReadWholeFile(path + ".damaged", &kept, 1000));
  EXPECT_EQ(kept, "gravlox-progress 1\nset x\n");
  // The damaged file was moved away, so the second load finds none and logs nothing more.
  EXPECT_EQ(LoadProgressFile(path, &read), ProgressRead::Missing);
  Logger::SetSink(nullptr);
  // Equality with the whole log also shows that the missing file, the refused save and the good
  // loads logged nothing.
  EXPECT_EQ(logged,
            "!Damaged progress file \"progress.txt\" (line 2: expected \"set SHA-256\") "
            "moved to \"progress.txt.damaged\"; starting afresh\n");
  EXPECT_NE(logged.find("Damaged progress file \"progress.txt\" (line 2: expected \"set SHA-256\") "
                        "moved to \"progress.txt.damaged\"; starting afresh"),
            std::string::npos)
      << logged;
}

}  // namespace
