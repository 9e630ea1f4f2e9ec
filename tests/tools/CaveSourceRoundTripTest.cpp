// From set to source and back, with the tools as a cave author runs them: cave-source writes
// every cave of a set, cave-build compiles the sources, and the rebuilt set decodes to the same
// cells (cave-dump) and the same raw grid (cave-raw) at all five levels of all twenty caves.
// The game's own set comes back byte for byte; random B1 and B2 sets, full of objects that no
// readable statement gives, come back as the decoder reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "cave/CaveHouseRules.h"
#include "tests/cave/CaveSetBuilder.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

CommandRun Tool(const std::string& arguments, const char* streams = "2>/dev/null") {
  return RunCommand(std::string("'") + GRAVLOX_TOOL_PATH + "' " + arguments + " " + streams);
}

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Random records in the set format's own terms, with the odd objects that only raw bytes
// carry, that keep the house rules: the last objects drawn are the steel border, the one
// entrance and an exit, and nothing before them uses the entrance's code.
class RandomSetMaker {
 public:
  RandomSetMaker(char format, unsigned seed) : format_(format), random_(seed) {}

  std::vector<uint8_t> Set() {
    std::vector<TestCaveRecord> records;
    for (int i = 0; i < 20; ++i) records.push_back(Record());
    return BuildCaveSet(format_, records);
  }

 private:
  int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  bool OneIn(int count) { return Below(count) == 0; }

  // An object's element: any code but the entrance's, in format 2 now and then 64 or more.
  int Code() {
    if (format_ == '2' && OneIn(8)) return 64 + Below(192);
    int code = 0;
    do code = Below(64);
    while (code == 0x25);
    return code;
  }
  // The fill's elements are whole bytes in both formats.
  int FillCode() { return OneIn(6) ? 64 + Below(192) : Code() & 0x3F; }
  int Column() { return OneIn(10) ? 40 + Below(216) : 1 + Below(38); }
  int Row() { return OneIn(10) ? 22 + Below(200) : 1 + Below(20); }

  std::vector<uint8_t> Format2Object() {
    const int code = Code(), y = Row(), x = Column();
    switch (Below(9)) {
      case 0: return Bytes({3, code, y, x});
      case 1: {
        const int direction = OneIn(5) ? Below(18) : 2 * Below(8);  // odd bytes, and 8: none
        return Bytes({0, code, y, x, direction, Below(12)});
      }
      case 2: return Bytes({1, code, y, x, Below(9), Below(9)});
      case 3: return Bytes({2, code, y, x, Below(9), Below(9), Code()});
      case 4: return Bytes({4, code, y, x, Below(5), Below(7), Below(5), Below(6)});
      case 5: return Bytes({6, OneIn(2) ? 0x10 : 0x14, Code(), Below(256)});
      case 6: return Bytes({7, Below(256)});
      case 7: return Bytes({OneIn(2) ? 5 : 8 + Below(247)});  // skipped opcodes
      default: return Bytes({3, code, y, x});
    }
  }

  std::vector<uint8_t> Format1Object() {
    const int code = Code(), x = Column();
    const int storedRow = OneIn(10) ? Below(2) : Row() + 2;  // 0 and 1 draw nothing
    switch (Below(4)) {
      case 0: return Bytes({code, x, storedRow});
      case 1: return Bytes({0x40 | code, x, storedRow, Below(12), Below(10)});
      case 2: return Bytes({0x80 | code, x, storedRow, Below(9), Below(9), Below(256)});
      default:
        return Bytes({0xC0 | (code == 0x3F ? 0x3E : code), x, storedRow, Below(9), Below(9)});
    }
  }

  // The steel border, then the entrance and an exit on two different interior cells.
  std::vector<uint8_t> Tail() {
    const int entrance = Below(38 * 20);
    const int exit = (entrance + 1 + Below(38 * 20 - 1)) % (38 * 20);
    const int ex = 1 + entrance % 38, ey = 1 + entrance / 38;
    const int xx = 1 + exit % 38, xy = 1 + exit / 38;
    if (format_ == '1') {
      return Bytes({0xC7, 0, 2, 40, 22, 0x25, ex, ey + 2, 0x04, xx, xy + 2});
    }
    return Bytes({1, 7, 0, 0, 22, 40, 3, 0x25, ey, ex, 3, 0x04, xy, xx});
  }

  // Objects that draw nothing, up to and over byte 208, the last one now and then running
  // past it.
  void PadToTheStreamLimit(std::vector<uint8_t>& stream) {
    while (stream.size() < 208) {
      if (format_ == '1') {
        stream.insert(stream.end(), {0x01, 5, 0});  // stored row 0: no cell
      } else if (stream.size() < 203 || OneIn(2)) {
        stream.push_back(5);
      } else {
        stream.insert(stream.end(), {0, 0x01, 200, 5, 4, 3});  // row 200: no cell
      }
    }
  }

  TestCaveRecord Record() {
    TestCaveRecord record;
    record.magicWallTime = static_cast<uint8_t>(Below(256));
    record.jewelValue = static_cast<uint8_t>(Below(256));
    record.extraJewelValue = static_cast<uint8_t>(Below(256));
    for (int level = 0; level < 5; ++level) {
      record.levelSeed[level] = static_cast<uint8_t>(Below(256));
      record.levelJewels[level] = static_cast<uint8_t>(Below(256));
      record.levelTime[level] = static_cast<uint8_t>(Below(256));
    }
    for (int slot = 0; slot < 4; ++slot) {
      if (OneIn(3)) continue;
      record.fillElement[slot] = static_cast<uint8_t>(FillCode());
      record.fillProbability[slot] = static_cast<uint8_t>(Below(120));
    }
    if (OneIn(2)) {
      for (uint8_t& byte : record.unused) byte = static_cast<uint8_t>(OneIn(2) ? Below(256) : 0);
    }
    std::vector<uint8_t>& stream = record.objects;
    const size_t budget = 80 + Below(110);
    for (;;) {
      const std::vector<uint8_t> object = format_ == '1' ? Format1Object() : Format2Object();
      if (stream.size() + object.size() > budget) break;
      stream.insert(stream.end(), object.begin(), object.end());
    }
    const std::vector<uint8_t> tail = Tail();
    stream.insert(stream.end(), tail.begin(), tail.end());
    switch (Below(3)) {
      case 0: stream.push_back(0xFF); break;
      case 1: PadToTheStreamLimit(stream); break;
      default:  // bytes after the end byte, which nothing reads
        stream.push_back(0xFF);
        for (int i = Below(20); i > 0; --i) stream.push_back(static_cast<uint8_t>(Below(256)));
    }
    return record;
  }

  static std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int value : values) bytes.push_back(static_cast<uint8_t>(value));
    return bytes;
  }

  char format_;
  std::mt19937 random_;
};

// Writes every cave of `set` as a source into `sources` and builds them into `rebuilt`.
void SourceAndRebuild(const fs::path& set, const fs::path& sources, const fs::path& rebuilt) {
  fs::create_directories(sources);
  for (char letter = 'A'; letter <= 'T'; ++letter) {
    const fs::path source = sources / (std::string(1, letter) + ".cave");
    const CommandRun run =
        Tool("cave-source " + Quoted(set) + " " + letter + " " + Quoted(source), "2>&1");
    ASSERT_EQ(run.status, 0) << letter << ": " << run.output;
    EXPECT_EQ(run.output, "") << letter;  // no warning: every cave keeps the house rules
  }
  const CommandRun build = Tool("cave-build " + Quoted(sources) + " " + Quoted(rebuilt), "2>&1");
  ASSERT_EQ(build.status, 0) << build.output;
  EXPECT_EQ(build.output, "");
}

// cave-dump and cave-raw of both sets agree at every level of every cave.
void ExpectTheSameCaves(const fs::path& set, const fs::path& rebuilt, const fs::path& scratch) {
  for (char letter = 'A'; letter <= 'T'; ++letter) {
    for (int level = 1; level <= 5; ++level) {
      const std::string cave = std::string(" ") + letter + " " + std::to_string(level);
      const CommandRun dump = Tool("cave-dump " + Quoted(set) + cave);
      const CommandRun again = Tool("cave-dump " + Quoted(rebuilt) + cave);
      ASSERT_EQ(dump.status, 0) << cave;
      EXPECT_EQ(again.status, 0) << cave;
      EXPECT_EQ(again.output, dump.output) << cave;
      const fs::path raw = scratch / "set.raw", rawAgain = scratch / "rebuilt.raw";
      ASSERT_EQ(Tool("cave-raw " + Quoted(set) + cave + " " + Quoted(raw)).status, 0) << cave;
      ASSERT_EQ(Tool("cave-raw " + Quoted(rebuilt) + cave + " " + Quoted(rawAgain)).status, 0);
      EXPECT_EQ(ReadFile(rawAgain), ReadFile(raw)) << cave;
    }
  }
}

TEST(CaveSourceRoundTrip, TheGameSetComesBackByteForByte) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const fs::path sources = fs::path(scratch.Path()) / "sources";
  const fs::path rebuilt = fs::path(scratch.Path()) / "rebuilt.cav";
  ASSERT_NO_FATAL_FAILURE(SourceAndRebuild(GRAVLOX_CAVE_SET, sources, rebuilt));
  EXPECT_EQ(ReadFile(rebuilt), ReadFile(GRAVLOX_CAVE_SET));
  ExpectTheSameCaves(GRAVLOX_CAVE_SET, rebuilt, scratch.Path());
  // The game's caves are written in the source language alone.
  for (const auto& entry : fs::directory_iterator(sources)) {
    EXPECT_EQ(ReadFile(entry.path()).find("\nraw "), std::string::npos) << entry.path();
  }
}

TEST(CaveSourceRoundTrip, RandomSetsOfBothFormatsDecodeTheSameWhenRebuilt) {
  const struct {
    char format;
    unsigned seed;
  } sets[] = {{'1', 1}, {'1', 2}, {'2', 3}, {'2', 4}};
  for (const auto& s : sets) {
    SCOPED_TRACE(std::string("format ") + s.format + ", seed " + std::to_string(s.seed));
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path set = fs::path(scratch.Path()) / "random.cav";
    const std::vector<uint8_t> bytes = RandomSetMaker(s.format, s.seed).Set();
    WriteBytes(set.string(), bytes);
    Cave check;
    check.caveSetData = bytes;
    for (int cave = 0; cave < 20; ++cave) {
      ASSERT_EQ(HouseRuleFaultAtAnyLevel(check, cave), "") << "cave " << cave;
    }

    const fs::path sources = fs::path(scratch.Path()) / "sources";
    const fs::path rebuilt = fs::path(scratch.Path()) / "rebuilt.cav";
    ASSERT_NO_FATAL_FAILURE(SourceAndRebuild(set, sources, rebuilt));
    const std::string rebuiltBytes = ReadFile(rebuilt);
    ASSERT_GE(rebuiltBytes.size(), 2u);
    EXPECT_EQ(rebuiltBytes[1], s.format);
    ExpectTheSameCaves(set, rebuilt, scratch.Path());
  }
}

// Sets made by other tools may break a house rule (sixty-two entrances, no exit): their sources
// say so, and cave-build builds them with a warning, so set -> sources -> set gives the set.
TEST(CaveSourceRoundTrip, CavesThatBreakAHouseRuleComeBackWithAWarning) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const fs::path folder = scratch.Path();
  TestCaveRecord noExit, entrances, keeps;
  noExit.objects = Objects({stream2::Point(0x25, 3, 3), stream2::End()});
  entrances.objects = Objects(
      {stream2::Raster(0x25, 2, 2, 2, 31, 2, 1), stream2::Point(0x04, 19, 37), stream2::End()});
  keeps.objects =
      Objects({stream2::Point(0x25, 3, 3), stream2::Point(0x04, 19, 37), stream2::End()});
  std::vector<TestCaveRecord> records(20, keeps);
  records[1] = noExit;
  records[7] = entrances;
  const fs::path set = folder / "other.cav";
  WriteBytes(set.string(), BuildCaveSet('2', records));
  const fs::path sources = folder / "sources";
  fs::create_directories(sources);
  for (char letter = 'A'; letter <= 'T'; ++letter) {
    const fs::path source = sources / (std::string(1, letter) + ".cave");
    const CommandRun run = Tool("cave-source " + Quoted(set) + " " + letter + " " + Quoted(source));
    ASSERT_EQ(run.status, 0) << letter;
  }
  const fs::path rebuilt = folder / "rebuilt.cav";
  const CommandRun build = Tool("cave-build " + Quoted(sources) + " " + Quoted(rebuilt), "2>&1");
  ASSERT_EQ(build.status, 0) << build.output;
  EXPECT_NE(build.output.find("B.cave:2: warning: level 1: there is no exit"), std::string::npos)
      << build.output;
  EXPECT_NE(build.output.find("H.cave:2: warning: level 1: there are 62 entrances"),
            std::string::npos)
      << build.output;
  // Every cave decodes as it did, at every level.
  const std::string setBytes = ReadFile(set), rebuiltBytes = ReadFile(rebuilt);
  Cave before, after;
  before.caveSetData.assign(setBytes.begin(), setBytes.end());
  after.caveSetData.assign(rebuiltBytes.begin(), rebuiltBytes.end());
  for (int cave = 0; cave < 20; ++cave) {
    for (int level = 0; level < 5; ++level) {
      ASSERT_TRUE(before.DecodeRawGrid(cave, level));
      ASSERT_TRUE(after.DecodeRawGrid(cave, level)) << cave;
      EXPECT_TRUE(std::equal(before.rawGrid, before.rawGrid + 40 * 22, after.rawGrid))
          << "cave " << cave << " level " << level;
    }
  }

  // Without the statement the broken rule is still an error.
  std::string text = ReadFile(sources / "B.cave");
  text.erase(text.find("breaks-house-rules\n"), std::string("breaks-house-rules\n").size());
  std::ofstream(sources / "B.cave", std::ios::binary) << text;
  const CommandRun refused = Tool("cave-build " + Quoted(sources) + " " + Quoted(rebuilt), "2>&1");
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.output.find("B.cave:2: level 1: there is no exit"), std::string::npos)
      << refused.output;
}

TEST(CaveSourceRoundTrip, NamesComeFromTheSourcesBesideTheSet) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const fs::path folder = scratch.Path();
  fs::copy_file(GRAVLOX_CAVE_SET, folder / "set.cav");
  const fs::path out = folder / "out" / "a.cave";
  fs::create_directories(out.parent_path());
  ASSERT_EQ(Tool("cave-source " + Quoted(folder / "set.cav") + " a " + Quoted(out)).status, 0);
  EXPECT_NE(ReadFile(out).find("\ncave A \"Cave A\"\n"), std::string::npos) << ReadFile(out);

  fs::copy_file(fs::path(GRAVLOX_CAVE_SOURCES) / "A-first-dig.cave", folder / "A-first-dig.cave");
  ASSERT_EQ(Tool("cave-source " + Quoted(folder / "set.cav") + " 0 " + Quoted(out)).status, 0);
  EXPECT_NE(ReadFile(out).find("\ncave A \"First Dig\"\n"), std::string::npos) << ReadFile(out);
}

TEST(CaveSourceRoundTrip, CaveSourceSaysWhatIsWrong) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const fs::path folder = scratch.Path();
  const fs::path out = folder / "x.cave";
  const std::string set = Quoted(GRAVLOX_CAVE_SET);
  EXPECT_EQ(Tool("cave-source " + set + " A").status, 2);
  EXPECT_EQ(Tool("cave-source " + set + " U " + Quoted(out)).status, 2);
  CommandRun run = Tool("cave-source " + Quoted(folder / "none.cav") + " A " + Quoted(out), "2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "cannot read the cave set " + (folder / "none.cav").string() + ": does not exist\n");
  run = Tool("cave-source " + set + " A " + Quoted(folder / "no-folder" / "x.cave"), "2>&1");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("no-folder/x.cave: cannot be written"), std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(out));

  // A cave without an exit is written, with a warning, and its source says so.
  TestCaveRecord record;
  record.objects = Objects({stream2::Point(0x25, 3, 3), stream2::End()});
  WriteBytes((folder / "no-exit.cav").string(), BuildCaveSet('2', {record}));
  run = Tool("cave-source " + Quoted(folder / "no-exit.cav") + " C " + Quoted(out), "2>&1");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, out.string() +
                            ": warning: cave C breaks a house rule, level 1: there is no exit; the "
                            "source says so (breaks-house-rules), and cave-build builds it with a "
                            "warning\n");
  EXPECT_NE(ReadFile(out).find("\n# level 1: there is no exit\nbreaks-house-rules\n"),
            std::string::npos)
      << ReadFile(out);
  // Nothing but the source is left in the folder: no temporary file.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 2);
}

}  // namespace
