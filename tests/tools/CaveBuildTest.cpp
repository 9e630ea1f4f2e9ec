// The cave source compiler: statements to record bytes, the record fields, the 208-byte limit,
// the errors with their file and line, and the assembly of twenty records into a set file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/CaveSource.h"

namespace {

// The compiler writes format 2 records.
constexpr size_t kFieldBytes = kCaveFormat2Layout.fieldBytes;
constexpr size_t kRecordBytes = kCaveFormat2Layout.RecordBytes();

// A complete source with all fields; `objects` are appended after them.
std::string Source(const std::string& objects, char letter = 'A') {
  return std::string("cave ") + letter +
         " \"Test\"\n"
         "magic-wall-time 7\n"
         "jewel-value 10\n"
         "extra-jewel-value 15\n"
         "level 1 seed 1 jewels 11 time 101\n"
         "level 2 seed 2 jewels 12 time 102\n"
         "level 3 seed 3 jewels 13 time 103\n"
         "level 4 seed 4 jewels 14 time 104\n"
         "level 5 seed 0xFF jewels 15 time 105\n"
         "point entrance at 1,1\n"
         "point exit at 38,20\n" +
         objects;
}
constexpr int kHeaderLines = 11;   // lines of Source() before the objects
constexpr size_t kBaseStream = 8;  // bytes of its entrance and exit points

std::vector<uint8_t> StreamOf(const CompiledCave& cave) {
  auto begin = cave.record.begin() + kFieldBytes;
  return std::vector<uint8_t>(begin, begin + cave.streamBytes);
}

TEST(CaveBuild, RecordFieldsTakeTheirFormatTwoPlaces) {
  CompiledCave cave;
  std::string error;
  ASSERT_TRUE(
      CompileCaveSource("t.cave", Source("random boulder 40\nrandom jewel 12\n", 'C'), cave, error))
      << error;
  EXPECT_EQ(cave.caveIndex, 2);
  EXPECT_EQ(cave.name, "Test");
  ASSERT_EQ(cave.record.size(), kRecordBytes);
  const std::vector<uint8_t> fields(cave.record.begin(), cave.record.begin() + 31);
  const std::vector<uint8_t> expected = {0,    0,    0,   0,   0,
                                         7,    10,   15,  // unused, magic wall time, jewel values
                                         101,  102,  103, 104, 105,  // cave times
                                         11,   12,   13,  14,  15,   // jewels needed
                                         1,    2,    3,   4,   255,  // seeds
                                         40,   12,   0,   0,         // fill probabilities
                                         0x10, 0x14, 0,   0};        // fill elements
  EXPECT_EQ(fields, expected);
  // The stream ends with the end byte, and the rest of the record is padded with it.
  for (size_t i = kFieldBytes + cave.streamBytes; i < cave.record.size(); ++i) {
    ASSERT_EQ(cave.record[i], 0xFF) << i;
  }
}

TEST(CaveBuild, EveryObjectEncodesRowBeforeColumn) {
  struct Case {
    const char* statement;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"point boulder at 5,7", {3, 0x10, 7, 5}},
      {"line brick at 2,3 right 10", {0, 0x02, 3, 2, 4, 10}},  // direction stored doubled
      {"line steel at 30,18 up-left 5", {0, 0x07, 18, 30, 14, 5}},
      {"rect magic-wall at 4,5 size 6x3", {1, 0x03, 5, 4, 3, 6}},
      {"filled brick at 4,5 size 6x3 fill jewel", {2, 0x02, 5, 4, 3, 6, 0x14}},
      {"raster jewel at 3,4 count 8x2 step 4,3", {4, 0x14, 4, 3, 2, 8, 3, 4}},
      {"beside firefly put space offset down", {6, 0x08, 0x00, 40}},
      {"beside boulder put jewel offset 3", {6, 0x10, 0x14, 3}},
      {"slime-mask 0x0F", {7, 0x0F}},
      {"slime-mask 010", {7, 10}},  // decimal, not octal
      {"point butterfly-up at 1,1", {3, 0x32, 1, 1}},
      {"point 0x3B at 2,2", {3, 0x3B, 2, 2}},
  };
  for (const Case& c : cases) {
    CompiledCave cave;
    std::string error;
    ASSERT_TRUE(
        CompileCaveSource("t.cave", Source(std::string(c.statement) + "  # note\n"), cave, error))
        << c.statement << ": " << error;
    std::vector<uint8_t> stream = StreamOf(cave);
    ASSERT_EQ(stream.size(), kBaseStream + c.bytes.size()) << c.statement;
    EXPECT_EQ(std::vector<uint8_t>(stream.begin() + kBaseStream, stream.end()), c.bytes)
        << c.statement;
  }
}

TEST(CaveBuild, BadSourcesNameTheirFileAndLine) {
  const int line = kHeaderLines + 1;
  struct Case {
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {Source("point fierfly at 3,3\n"),
       "t.cave:" + std::to_string(line) + ": unknown element \"fierfly\""},
      {Source("point boulder at 40,3\n"),
       "t.cave:" + std::to_string(line) + ": the position 40,3 lies outside"},
      {Source("line brick at 30,3 right 11\n"),
       "t.cave:" + std::to_string(line) + ": the line's end 40,3 lies outside"},
      {Source("rect brick at 30,15 size 5x8\n"),
       "t.cave:" + std::to_string(line) + ": the far corner 34,22 lies outside"},
      {Source("raster jewel at 4,3 count 10x1 step 4,0\n"),
       "t.cave:" + std::to_string(line) + ": the raster's last cell 40,3 lies outside"},
      {Source("line brick at 3,3 sideways 4\n"),
       "t.cave:" + std::to_string(line) + ": unknown direction \"sideways\""},
      {Source("beside boulder put jewel offset 200\n"),
       "t.cave:" + std::to_string(line) + ": the offset 200 lies outside 1 to 127"},
      {Source("slime-mask 256\n"),
       "t.cave:" + std::to_string(line) + ": the slime mask 256 lies outside 0 to 255"},
      {Source("filled brick at 3,3 size 4x4 with jewel\n"),
       "t.cave:" + std::to_string(line) + ": expected \"fill\""},
      {Source("random a b c\n"), "t.cave:" + std::to_string(line) + ": expected \"random"},
      {Source("dig here\n"), "t.cave:" + std::to_string(line) + ": unknown statement \"dig\""},
      {Source("level 2 seed 2 jewels 12 time 102\n"),
       "t.cave:" + std::to_string(line) + ": level 2 is given twice"},
      {Source("point entrance at 5,5\n"), "t.cave:1: a cave draws exactly one entrance"},
      {"cave U \"Too far\"\n", "t.cave:1: the cave letter must be one of A to T"},
      {"cave B \"Short\"\nmagic-wall-time 0\n", "t.cave:1: the cave has no \"jewel-value\""},
      {"magic-wall-time 0\n", "t.cave:1: a cave source begins with"},
      {"cave B \"Open quote\n", "t.cave:1: a quoted name has no closing quote"},
  };
  for (const Case& c : cases) {
    CompiledCave cave;
    std::string error;
    EXPECT_FALSE(CompileCaveSource("t.cave", c.source, cave, error)) << c.message;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
  }
}

TEST(CaveBuild, TheObjectStreamHoldsAtMost208Bytes) {
  // 8 bytes of entrance and exit, then 50 points of 4 bytes: exactly 208, with no end byte.
  std::string objects;
  for (int i = 0; i < 50; ++i) objects += "point boulder at 5,5\n";
  CompiledCave cave;
  std::string error;
  ASSERT_TRUE(CompileCaveSource("t.cave", Source(objects), cave, error)) << error;
  EXPECT_EQ(cave.streamBytes, 208);
  EXPECT_EQ(cave.record.size(), kRecordBytes);
  EXPECT_EQ(cave.record.back(), 5);  // the column of the last point, not an end byte

  objects += "slime-mask 1\n";
  EXPECT_FALSE(CompileCaveSource("t.cave", Source(objects), cave, error));
  EXPECT_EQ(error, "t.cave:" + std::to_string(kHeaderLines + 51) +
                       ": the object stream grows to 210 bytes here, more than the 208 a cave "
                       "record holds");
}

TEST(CaveBuild, TwentyCavesMakeAFormatTwoSet) {
  std::vector<CompiledCave> caves(20);
  std::string error;
  for (int i = 0; i < 20; ++i) {
    // Compile them out of order; the set puts them by letter.
    char letter = static_cast<char>('A' + (i * 7) % 20);
    ASSERT_TRUE(CompileCaveSource(std::string(1, letter) + ".cave",
                                  Source("point jewel at 2,2\n", letter), caves[i], error))
        << error;
  }
  std::vector<uint8_t> set;
  ASSERT_TRUE(AssembleCaveSet(caves, set, error)) << error;
  ASSERT_EQ(set.size(), kCaveSetHeaderBytes + 20 * kRecordBytes);
  EXPECT_EQ(set[0], 'B');
  EXPECT_EQ(set[1], '2');
  for (int i = 0; i < 20; ++i) {
    int offset = set[2 + 2 * i] | set[3 + 2 * i] << 8;
    EXPECT_EQ(offset, i * static_cast<int>(kRecordBytes));
  }

  caves[3] = caves[4];  // one letter twice, another missing
  EXPECT_FALSE(AssembleCaveSet(caves, set, error));
  EXPECT_NE(error.find("is defined a second time"), std::string::npos) << error;
  caves.pop_back();
  EXPECT_FALSE(
      AssembleCaveSet(std::vector<CompiledCave>(caves.begin(), caves.begin() + 19), set, error));
}

TEST(CaveBuild, ElementNamesCoverTheCaveFileCodes) {
  EXPECT_EQ(CaveCodeByName("space"), 0x00);
  EXPECT_EQ(CaveCodeByName("expanding-wall"), 0x29);
  EXPECT_EQ(CaveCodeByName("amoeba"), 0x3A);
  EXPECT_EQ(CaveCodeByName("slime"), 0x3E);
  EXPECT_EQ(CaveCodeByName("0x3F"), 0x3F);
  EXPECT_EQ(CaveCodeByName("0x40"), -1);
  EXPECT_EQ(CaveCodeByName("Boulder"), -1);
}

TEST(CaveBuild, TheGameSourcesAndEveryPrefixOfThemCompileOrNameTheirLine) {
  std::vector<uint8_t> set;
  std::string error;
  ASSERT_TRUE(BuildCaveSetFromDirectory(GRAVLOX_CAVE_SOURCES, set, error)) << error;
  EXPECT_EQ(set.size(), kCaveSetHeaderBytes + 20 * kRecordBytes);

  int sources = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GRAVLOX_CAVE_SOURCES)) {
    if (entry.path().extension() != ".cave") continue;
    ++sources;
    std::ifstream in(entry.path());
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    CompiledCave cave;
    for (size_t length = 0; length <= text.size(); ++length) {
      if (CompileCaveSource("p.cave", text.substr(0, length), cave, error)) {
        EXPECT_EQ(cave.record.size(), kRecordBytes);
      } else {
        ASSERT_EQ(error.rfind("p.cave:", 0), 0u) << error;
      }
    }
    EXPECT_TRUE(CompileCaveSource("p.cave", text, cave, error)) << entry.path() << ": " << error;
  }
  EXPECT_EQ(sources, 20);
}

}  // namespace
