// The cave source compiler: statements to record bytes, the record fields, the 208-byte limit,
// the errors with their file and line, and the assembly of twenty records into a set file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cave/CaveSource.h"

namespace {

// The compiler writes format 2 records.
constexpr size_t kFieldBytes = kCaveFormat2Layout.fieldBytes;
// The fields and the 208 stream bytes; a shorter stream is padded up to this size.
constexpr size_t kRecordBytes = kCaveFormat2Layout.RecordBytes();

// A complete source with all fields; `objects` are appended after them.
std::string Source(const std::string& objects, char letter = 'A') {
  // Gives each cave the one entrance, the one exit and the five levels it must have, so a test
  // adds just the objects it is about. Adding a line here moves the line numbers that the error
  // tests expect, and kHeaderLines with them.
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

// Takes format 2 records, since it skips kFieldBytes. Cutting at streamBytes leaves out the end
// byte and the padding.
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
  // The index counts from the letter A, so C is 2.
  EXPECT_EQ(cave.caveIndex, 2);
  EXPECT_EQ(cave.name, "Test");
  ASSERT_EQ(cave.record.size(), kRecordBytes);
  // The 31 bytes are 8 of unused and single values, three groups of 5 for the levels, and two
  // groups of 4 for the random fills.
  const std::vector<uint8_t> fields(cave.record.begin(), cave.record.begin() + 31);
  // The two random statements take the first two of four fill slots in source order; the slots
  // left over stay 0. Level 5's seed, written 0xFF in the source, comes out as 255.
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
    // An assertion rather than an expectation, so that one wrong length does not report each
    // padding byte.
    ASSERT_EQ(cave.record[i], 0xFF) << i;
  }
}

TEST(CaveBuild, EveryObjectEncodesRowBeforeColumn) {
  struct Case {
    const char* statement;
    std::vector<uint8_t> bytes;
  };
  // Pairs written column first are stored row first: "at 5,7" becomes 7, 5, a size of 6x3 becomes
  // 3, 6, and a raster step of 4,3 becomes 3, 4. Right is direction 2, stored as 4, and up-left is
  // 7, stored as 14. "offset down" is 40, the width of a row, which reaches the same column one
  // row on.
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
      {"point butterfly-up at 3,1", {3, 0x32, 1, 3}},
      {"point 0x3B at 2,2", {3, 0x3B, 2, 2}},
  };
  for (const Case& c : cases) {
    CompiledCave cave;
    std::string error;
    ASSERT_TRUE(
        CompileCaveSource("t.cave", Source(std::string(c.statement) + "  # note\n"), cave, error))
        << c.statement << ": " << error;
    std::vector<uint8_t> stream = StreamOf(cave);
    // Checked first because the comparison below starts kBaseStream bytes in and needs a stream at
    // least that long.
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
      {Source("point exit at 36,4294967315\n"),
       "t.cave:" + std::to_string(line) + ": the position 36,4294967315 lies outside"},
      {Source("point exit at 4294967296,4\n"),
       "t.cave:" + std::to_string(line) + ": the position 4294967296,4 lies outside"},
      {Source("point exit at 36,99999999999999999999999\n"),
       "t.cave:" + std::to_string(line) + ": the position 36,99999999999999999999999 lies"},
      {Source("rect brick at 3,3 size 4294967297x1\n"),
       "t.cave:" + std::to_string(line) + ": the size WxH 4294967297x1 lies outside"},
      {Source("raster jewel at 4,3 count 2x1 step 2147483647,0\n"),
       "t.cave:" + std::to_string(line) + ": the step SX,SY 2147483647,0 lies outside"},
      {Source("raster jewel at 4,3 count 2x1 step 9999,0\n"),
       "t.cave:" + std::to_string(line) + ": the raster's last cell 10003,3 lies outside"},
      {Source("slime-mask 0x100000000\n"),
       "t.cave:" + std::to_string(line) + ": the slime mask 0x100000000 lies outside 0 to 255"},
      {Source("random boulder 4294967296\n"),
       "t.cave:" + std::to_string(line) + ": the probability 4294967296 lies outside 0 to 255"},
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
      {Source("point entrance at 5,5\n"),
       "t.cave:1: level 1: there are 2 entrances, a cave has exactly one"},
      {"cave U \"Too far\"\n", "t.cave:1: the cave letter must be one of A to T"},
      {"cave B \"Short\"\nmagic-wall-time 0\n", "t.cave:1: the cave has no \"jewel-value\""},
      {"magic-wall-time 0\n", "t.cave:1: a cave source begins with"},
      {"cave B \"Open quote\n", "t.cave:1: a quoted name has no closing quote"},
  };
  for (const Case& c : cases) {
    CompiledCave cave;
    std::string error;
    EXPECT_FALSE(CompileCaveSource("t.cave", c.source, cave, error)) << c.message;
    // Finding the message at position 0 means the error starts with it; the table can leave out
    // the rest of a long message.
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
  // 7 and 20 share no factor, so i * 7 % 20 gives each letter once: A, H, O, B and so on.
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
  // After the two format characters come twenty 16-bit offsets, low byte first. They count from
  // the end of the header, so the first record has offset 0.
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

// Names are case-sensitive, and a code given as a number may go up to 0x3F; -1 means no such
// element.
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
  // The whole directory has to build into a set before the sources are taken one by one.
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
    // Cuts the text after each byte, from nothing to the full source, which ends statements,
    // numbers and quoted names half-way.
    for (size_t length = 0; length <= text.size(); ++length) {
      // A shortened source may well compile, once the required fields are there and the house
      // rules hold. Either outcome is accepted, provided the record is complete or the error names
      // the file.
      if (CompileCaveSource("p.cave", text.substr(0, length), cave, error)) {
        EXPECT_EQ(cave.record.size(), kRecordBytes);
      } else {
        ASSERT_EQ(error.rfind("p.cave:", 0), 0u) << error;
      }
    }
    EXPECT_TRUE(CompileCaveSource("p.cave", text, cave, error)) << entry.path() << ": " << error;
  }
  // Guards the loop itself: with no source files found, the checks inside would not run and the
  // test would pass without them.
  EXPECT_EQ(sources, 20);
}

}  // namespace

namespace {

// Source() as a format 1 source: the format line right after the cave line.
std::string FormatOne(const std::string& source) {
  const size_t afterCaveLine = source.find('\n') + 1;
  return source.substr(0, afterCaveLine) + "format 1\n" + source.substr(afterCaveLine);
}
constexpr size_t kBaseStreamFormat1 = 6;  // entrance and exit points of 3 bytes

// Does no bounds check: from + count must not pass the end of bytes.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
  return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                              bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

TEST(CaveBuild, FormatOneSourcesWriteFormatOneRecords) {
  CompiledCave cave;
  std::string error;
  ASSERT_TRUE(CompileCaveSource(
      "t.cave", FormatOne(Source("random boulder 40\nrandom jewel 12\nunused 9 8 7 6 5 4\n")), cave,
      error))
      << error;
  EXPECT_EQ(cave.format, kCaveFormat1);
  ASSERT_EQ(cave.record.size(), kCaveFormat1Layout.RecordBytes());
  // The 32 field bytes come in a different order from format 2, and the six unused ones are split:
  // the first is byte 0, the other five are bytes 19 to 23.
  const std::vector<uint8_t> expected = {9,    7,    10,  15,        // unused, values
                                         1,    2,    3,   4,   255,  // seeds
                                         11,   12,   13,  14,  15,   // jewels needed
                                         101,  102,  103, 104, 105,  // cave times
                                         8,    7,    6,   5,   4,    // unused
                                         0x10, 0x14, 0,   0,         // fill elements
                                         40,   12,   0,   0};        // probabilities
  EXPECT_EQ(Slice(cave.record, 0, 32), expected);
  // Format 1 stores the column before the row, so the exit at 38,20 becomes 38, 22.
  EXPECT_EQ(Slice(cave.record, 32, kBaseStreamFormat1),
            (std::vector<uint8_t>{0x25, 1, 3, 0x04, 38, 22}));  // rows stored 2 higher

  struct Case {
    const char* statement;
    std::vector<uint8_t> bytes;
  };
  // The object kind sits in the top two bits of the element byte: 0x42 is a line (0x40) of brick
  // (0x02), 0xC3 a rectangle (0xC0) of magic wall (0x03), 0x82 a filled one (0x80) of brick, and a
  // point adds nothing. Raw bytes skip the row shift and go in as written.
  const Case cases[] = {
      {"point boulder at 5,7", {0x10, 5, 9}},
      {"line brick at 2,3 right 10", {0x42, 2, 5, 10, 2}},  // direction as it is
      {"rect magic-wall at 4,5 size 6x3", {0xC3, 4, 7, 6, 3}},
      {"filled brick at 4,5 size 6x3 fill jewel", {0x82, 4, 7, 6, 3, 0x14}},
      {"raw 10 05 09", {0x10, 5, 9}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(CompileCaveSource("t.cave", FormatOne(Source(std::string(c.statement) + "\n")),
                                  cave, error))
        << c.statement << ": " << error;
    EXPECT_EQ(Slice(cave.record, 32 + kBaseStreamFormat1, c.bytes.size()), c.bytes) << c.statement;
    // The end byte right behind the object shows that the statement wrote nothing more.
    EXPECT_EQ(cave.record[32 + kBaseStreamFormat1 + c.bytes.size()], kCaveStreamEnd);
  }
}

TEST(CaveBuild, WhatAFormatCannotHoldIsNamed) {
  const int line = kHeaderLines + 2;  // after the format line
  struct Case {
    std::string source;
    std::string message;
  };
  // A rectangle of element 0x3F would start with 0xC0 + 0x3F = 0xFF, the byte that ends the
  // stream, so format 1 cannot hold it. The format 2 cases expect line - 1 because their source
  // has no format line. Format 1 has six unused bytes to give, format 2 five.
  const Case cases[] = {
      {FormatOne(Source("raster jewel at 3,4 count 8x2 step 4,3\n")),
       "t.cave:" + std::to_string(line) + ": a format 1 cave has no \"raster\" objects"},
      {FormatOne(Source("beside boulder put jewel offset 3\n")),
       "t.cave:" + std::to_string(line) + ": a format 1 cave has no \"beside\" objects"},
      {FormatOne(Source("slime-mask 3\n")),
       "t.cave:" + std::to_string(line) + ": a format 1 cave has no \"slime-mask\" objects"},
      {FormatOne(Source("rect 0x3F at 3,4 size 2x2\n")),
       "t.cave:" + std::to_string(line) + ": a format 1 rectangle of element 0x3F"},
      {FormatOne(Source("unused 1 2 3 4 5\n")),
       "t.cave:" + std::to_string(line) + ": expected \"unused\" and the 6 unused field bytes"},
      {Source("unused 1 2 3 4 5 6\n"),
       "t.cave:" + std::to_string(line - 1) + ": expected \"unused\" and the 5 unused field"},
      {Source("format 1\n"),
       "t.cave:" + std::to_string(line - 1) + ": \"format\" comes right after the \"cave\" line"},
      {"cave A \"x\"\nformat 3\n", "t.cave:2: expected \"format 1\" or \"format 2\""},
      {"cave A \"x\"\nformat 2\nformat 2\n", "t.cave:3: \"format\" is given twice"},
  };
  for (const Case& c : cases) {
    CompiledCave cave;
    std::string error;
    EXPECT_FALSE(CompileCaveSource("t.cave", c.source, cave, error)) << c.message;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
  }
}

TEST(CaveBuild, UnusedBytesAndAnyFillCodeTakeTheirPlaces) {
  CompiledCave cave;
  std::string error;
  // The explicit space with probability 0 still uses up the first slot, so 0xC5 lands in the
  // second. Unlike an object's element, a fill element may be any byte up to 255.
  ASSERT_TRUE(CompileCaveSource(
      "t.cave", Source("unused 1 2 0x03 4 255\nrandom space 0\nrandom 0xC5 30\nrandom 200 9\n"),
      cave, error))
      << error;
  EXPECT_EQ(Slice(cave.record, 0, 5), (std::vector<uint8_t>{1, 2, 3, 4, 255}));
  EXPECT_EQ(Slice(cave.record, kCaveFormat2Layout.fillProbability, 4),
            (std::vector<uint8_t>{0, 30, 9, 0}));
  EXPECT_EQ(Slice(cave.record, kCaveFormat2Layout.fillElement, 4),
            (std::vector<uint8_t>{0x00, 0xC5, 200, 0}));
  EXPECT_FALSE(CompileCaveSource("t.cave", Source("random 256 9\n"), cave, error));
  EXPECT_NE(error.find("the fill element 256 lies outside 0 to 255"), std::string::npos) << error;
}

TEST(CaveBuild, RawBytesGoInAsTheyAreAndOnlyAsWholeObjects) {
  CompiledCave cave;
  std::string error;
  // A skipped opcode, then a line of length 0 with an odd direction byte.
  ASSERT_TRUE(CompileCaveSource("t.cave", Source("raw 05\nraw 0014 0503 0500\n"), cave, error))
      << error;
  EXPECT_TRUE(cave.hasRaw);
  EXPECT_EQ(Slice(cave.record, kFieldBytes + kBaseStream, 8),
            (std::vector<uint8_t>{0x05, 0x00, 0x14, 0x05, 0x03, 0x05, 0x00, 0xFF}));

  const int line = kHeaderLines + 1;
  struct Case {
    const char* statement;
    const char* message;
  };
  // Opcode 00 is a line and takes 6 bytes, so two bytes leave it unfinished and the next statement
  // would be read as its rest. An 0xFF among the bytes would end the stream early and hide the
  // objects behind it.
  const Case cases[] = {
      {"raw 00 14", "the raw bytes end inside an object of 6 bytes"},
      {"raw 05 FF", "the raw bytes hold the end byte 0xFF"},
      {"raw 0G", "expected pairs of hexadecimal digits, found \"0G\""},
      {"raw 123", "expected pairs of hexadecimal digits, found \"123\""},
      {"raw", "expected \"raw HEX...\""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(CompileCaveSource("t.cave", Source(std::string(c.statement) + "\n"), cave, error));
    EXPECT_EQ(error.rfind("t.cave:" + std::to_string(line) + ": " + c.message, 0), 0u)
        << c.statement << ": " << error;
  }
}

TEST(CaveBuild, ARawObjectMayRunPastByte208AndTheRecordGrowsToHoldIt) {
  // 8 bytes of entrance and exit and 49 points: 204 bytes; a raster raw at 204 ends at 212.
  std::string objects;
  for (int i = 0; i < 49; ++i) objects += "point boulder at 5,5\n";
  objects += "raw 04 14 01 01 01 01 01 01\n";
  CompiledCave cave;
  std::string error;
  ASSERT_TRUE(CompileCaveSource("t.cave", Source(objects), cave, error)) << error;
  EXPECT_EQ(cave.streamBytes, 212);
  EXPECT_EQ(cave.record.size(), kFieldBytes + 212);  // no end byte: the decoder stops at 208
  EXPECT_EQ(cave.record.back(), 0x01);

  // An object may cross byte 208 if it starts before it, but nothing may follow: the stream
  // already stands at 212. A raw statement and an ordinary one fail with different messages, the
  // point with 212 + 4 = 216 bytes.
  EXPECT_FALSE(CompileCaveSource("t.cave", Source(objects + "raw 05\n"), cave, error));
  EXPECT_NE(error.find(": the raw bytes run on past byte 208"), std::string::npos) << error;
  EXPECT_FALSE(CompileCaveSource("t.cave", Source(objects + "point jewel at 3,3\n"), cave, error));
  EXPECT_NE(error.find(": the object stream grows to 216 bytes"), std::string::npos) << error;
}

TEST(CaveBuild, HouseRulesHoldOnTheDecodedGridOfEveryLevel) {
  struct Case {
    const char* objects;
    const char* fault;  // "" when the cave keeps the rules
  };
  // The rules look at the finished grid, not at the statements: a later object can overwrite the
  // entrance, the exit or the border drawn before it. In the sixth case the entrance at 1,1 is
  // covered with earth, and the beside object puts a new one under the jewel, at 10,11.
  const Case cases[] = {
      {"point entrance at 1,1\n", ""},  // drawn twice on one cell: still one entrance
      {"point earth at 1,1\n", "level 1: there is no entrance"},
      {"point space at 38,20\n", "level 1: there is no exit"},
      {"line earth at 0,5 right 3\n", "level 1: the steel border is broken at 0,5"},
      {"point entrance at 20,10\n", "level 1: there are 2 entrances, a cave has exactly one"},
      // The entrance made by a beside object, the first one overwritten: one entrance.
      {"point earth at 1,1\npoint jewel at 10,10\nbeside jewel put entrance offset down\n", ""},
      // A fill that scatters entrances breaks the rule wherever its level's seed draws one.
      {"random entrance 3\n", "entrances, a cave has exactly one"},
  };
  for (const Case& c : cases) {
    CompiledCave cave;
    std::string error;
    const bool compiled = CompileCaveSource("t.cave", Source(c.objects), cave, error);
    if (*c.fault == '\0') {
      EXPECT_TRUE(compiled) << c.objects << error;
      continue;
    }
    EXPECT_FALSE(compiled) << c.objects;
    EXPECT_EQ(error.rfind("t.cave:1: level ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;

    // With raw bytes in the source the same fault is a warning, and the cave is built.
    ASSERT_TRUE(
        CompileCaveSource("t.cave", Source(std::string(c.objects) + "raw 05\n"), cave, error))
        << error;
    // A missing entrance or broken border shows on all five levels, as they share their objects,
    // yet it is reported once.
    ASSERT_EQ(cave.warnings.size(), 1u);
    EXPECT_EQ(cave.warnings[0].rfind("t.cave:1: warning: level ", 0), 0u) << cave.warnings[0];
    EXPECT_NE(cave.warnings[0].find(c.fault), std::string::npos) << cave.warnings[0];
  }
}

TEST(CaveBuild, ASetHoldsOneFormat) {
  std::vector<CompiledCave> caves(20);
  std::string error;
  for (int i = 0; i < 20; ++i) {
    const char letter = static_cast<char>('A' + i);
    ASSERT_TRUE(CompileCaveSource(std::string(1, letter) + ".cave", FormatOne(Source("", letter)),
                                  caves[i], error))
        << error;
  }
  std::vector<uint8_t> set;
  ASSERT_TRUE(AssembleCaveSet(caves, set, error)) << error;
  EXPECT_EQ(set[1], '1');
  EXPECT_EQ(set.size(), kCaveSetHeaderBytes + 20 * kCaveFormat1Layout.RecordBytes());

  // Replaces the seventh cave, G, by one without a format line, which makes it format 2. The set's
  // format is judged by cave A, so the error names G as the odd one and A as its measure.
  ASSERT_TRUE(CompileCaveSource("G.cave", Source("", 'G'), caves[6], error)) << error;
  EXPECT_FALSE(AssembleCaveSet(caves, set, error));
  EXPECT_EQ(error,
            "G.cave: a format 2 cave in a set whose cave A (A.cave) is format 1; a set "
            "holds one format");
}

}  // namespace
