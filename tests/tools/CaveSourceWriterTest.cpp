// From a set back to a source: which objects get a readable statement and which go out as
// raw bytes, the record fields as statements, and the source compiling back to every byte the
// decoder reads, in both record formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cave/CaveSetFormat.h"
#include "tests/cave/CaveSetBuilder.h"
#include "tests/support/ScratchFolder.h"
#include "tools/CaveSource.h"
#include "tools/CaveSourceWriter.h"

namespace {

// A record that keeps the house rules, with `objects` drawn after its entrance and exit.
TestCaveRecord RecordWith(char format, const std::vector<uint8_t>& objects, bool end = true) {
  TestCaveRecord record;
  record.jewelValue = 5;
  for (int level = 0; level < 5; ++level) {
    // FieldsComeOutAsStatementsInTheirFormat spells these values out ("level 1 seed 1 jewels 10
    // time 120"), so a change here has to be made there too.
    record.levelSeed[level] = static_cast<uint8_t>(level + 1);
    record.levelJewels[level] = 10;
    record.levelTime[level] = 120;
  }
  // Format 1 takes the column first and format 2 the row first, so 38,20 and 20,38 put the exit on
  // the same cell. These two points take 6 bytes in format 1 and 8 in format 2, which the tests at
  // the 208-byte limit count on.
  record.objects = format == '1'
                       ? Objects({stream1::Point(0x25, 1, 1), stream1::Point(0x04, 38, 20)})
                       : Objects({stream2::Point(0x25, 1, 1), stream2::Point(0x04, 20, 38)});
  record.objects.insert(record.objects.end(), objects.begin(), objects.end());
  // Without the end byte the decoder reads on until byte 208 or the end of the data; two tests
  // below need such a stream.
  if (end) record.objects.push_back(0xFF);
  return record;
}

WrittenCaveSource SourceOf(char format, const TestCaveRecord& record, const char* name = "Test") {
  WrittenCaveSource source;
  std::string error;
  // EXPECT, since ASSERT cannot be used in a function that returns a value. A cave that breaks a
  // house rule still counts as written; the rule is reported in source.fault.
  EXPECT_TRUE(WriteCaveSource(BuildCaveSet(format, {record}), 0, name, source, error)) << error;
  return source;
}

bool HasLine(const std::string& text, const std::string& line) {
  // The newlines on both sides make it a whole-line match, so "point boulder at 5,7" is not found
  // in "point boulder at 5,70". The very first line of the text has no newline before it and is
  // never matched.
  return text.find("\n" + line + "\n") != std::string::npos;
}

TEST(CaveSourceWriter, ObjectsWithoutAStatementOfTheirOwnGoOutAsRawBytes) {
  struct Case {
    char format;
    std::vector<uint8_t> object;
    const char* line;
  };
  // Format 2 stores the row before the column and the height before the width: 5, 4, 3, 6 reads as
  // "at 4,5 size 6x3". Its raster has 2 rows of 8, with steps of 3 rows and 4 columns, hence
  // "count 8x2 step 4,3". Format 1 keeps the kind in the top two bits and the element in the low
  // six: 0x42 is a line (01) of element 0x02. It stores the column first and the row plus 2, so
  // row 5 comes out as 3. Offset 40 is one row down in a grid 40 cells wide.
  const Case cases[] = {
      {'2', {0, 0x14, 5, 3, 8, 10}, "line jewel at 3,5 down 10"},  // direction stored doubled
      {'2', {0, 0x14, 5, 3, 9, 10}, "raw 00 14 05 03 09 0A"},      // odd direction byte
      {'2', {0, 0x14, 5, 3, 8, 0}, "raw 00 14 05 03 08 00"},       // length 0
      {'2', {3, 0x45, 2, 2}, "raw 03 45 02 02"},                   // code of 64 or more
      {'2', {3, 0x14, 2, 50}, "raw 03 14 02 32"},                  // starts outside the grid
      {'2', {1, 0x07, 21, 30, 5, 20}, "raw 01 07 15 1E 05 14"},    // runs outside the grid
      {'2', {1, 0x02, 5, 4, 3, 6}, "rect brick at 4,5 size 6x3"},
      {'2', {2, 0x02, 5, 4, 3, 6, 0x14}, "filled brick at 4,5 size 6x3 fill jewel"},
      {'2', {4, 0x14, 4, 3, 2, 8, 3, 4}, "raster jewel at 3,4 count 8x2 step 4,3"},
      {'2', {6, 0x10, 0x10, 40}, "beside boulder put boulder offset down"},
      {'2', {6, 0x10, 0x14, 0xD8}, "raw 06 10 14 D8"},  // offset -40
      {'2', {7, 0x0F}, "slime-mask 0x0F"},
      {'2', {5, 8, 0xFE}, "raw 05 08 FE   # skipped opcodes"},
      {'2', {3, 0x0C, 4, 4}, "point 0x0C at 4,4"},  // a code without a name
      {'1', {0x10, 5, 9}, "point boulder at 5,7"},
      {'1', {0x10, 5, 1}, "raw 10 05 01"},  // stored row 1: draws nothing
      {'1', {0x42, 2, 5, 10, 2}, "line brick at 2,3 right 10"},
      {'1', {0x42, 2, 5, 10, 8}, "raw 42 02 05 0A 08"},  // direction 8
      {'1', {0xC3, 4, 7, 6, 3}, "rect magic-wall at 4,5 size 6x3"},
      {'1', {0x82, 4, 7, 6, 3, 0x14}, "filled brick at 4,5 size 6x3 fill jewel"},
      {'1', {0x82, 4, 7, 6, 3, 0x54}, "raw 82 04 07 06 03 54"},  // fill code of 64 or more
  };
  for (const Case& c : cases) {
    const WrittenCaveSource source = SourceOf(c.format, RecordWith(c.format, c.object));
    EXPECT_TRUE(HasLine(source.text, c.line)) << c.line << " in\n" << source.text;
    // rfind from position 0 is a prefix test. The entrance and exit have statements of their own,
    // so only the object of the case can set hasRaw.
    EXPECT_EQ(source.hasRaw, std::string(c.line).rfind("raw", 0) == 0) << c.line;
    EXPECT_TRUE(HasLine(source.text, "point entrance at 1,1")) << source.text;
    // No object of the table removes the entrance or the exit, so a fault here would come from the
    // writer or from a new case drawn over them.
    EXPECT_EQ(source.fault, "");
  }
}

TEST(CaveSourceWriter, FieldsComeOutAsStatementsInTheirFormat) {
  TestCaveRecord record = RecordWith('2', {});
  record.magicWallTime = 33;
  record.extraJewelValue = 7;
  record.levelSeed[4] = 200;
  record.unused[1] = 1;
  record.unused[4] = 9;
  record.fillElement[1] = 0x10;  // the first slot stays empty but keeps its place
  record.fillProbability[1] = 50;
  // A fill element is a whole byte, so 0xC5 stays a random statement with a number, while an
  // object's code of 64 or more has to go out raw.
  record.fillElement[2] = 0xC5;
  record.fillProbability[2] = 3;
  // The name stands between double quotes in the source, so the quotes inside it come out as
  // single ones.
  const std::string text = SourceOf('2', record, "Boulder \"Bay\"").text;
  for (const char* line :
       {"cave A \"Boulder 'Bay'\"",
        "unused 0 1 0 0 9   # field bytes the game does not read, kept as they are",
        "magic-wall-time 33", "jewel-value 5", "extra-jewel-value 7",
        "level 1 seed 1 jewels 10 time 120", "level 5 seed 200 jewels 10 time 120",
        "random space 0", "random boulder 50", "random 0xC5 3"}) {
    EXPECT_TRUE(HasLine(text, line)) << line << " in\n" << text;
  }
  // Format 2 is not named in its source; only the format 1 source below has a format statement.
  EXPECT_EQ(text.find("format"), std::string::npos);
  EXPECT_EQ(text.find("random 0x00"), std::string::npos);

  TestCaveRecord formatOne = RecordWith('1', {});
  formatOne.unused[0] = 4;
  // An empty name falls back to the cave's letter. Format 1 also has six unused bytes where format
  // 2 has five.
  const std::string formatOneText = SourceOf('1', formatOne, "").text;
  EXPECT_TRUE(HasLine(formatOneText, "cave A \"Cave A\"")) << formatOneText;
  EXPECT_TRUE(HasLine(formatOneText, "format 1")) << formatOneText;
  EXPECT_TRUE(
      HasLine(formatOneText,
              "unused 4 0 0 0 0 0   # field bytes the game does not read, kept as they are"));
  EXPECT_EQ(formatOneText.find("random"), std::string::npos);
}

// The bytes the decoder reads of record 0: the fields and the stream to where it stops.
std::vector<uint8_t> BytesRead(const std::vector<uint8_t>& set) {
  // The second byte of the set is the format character, '1' or '2'. It picks the record layout and
  // how the stream is measured.
  const CaveRecordLayout& layout = CaveLayoutOf(set[1]);
  const size_t start = CaveRecordStart(set.data(), 0);
  // The count takes in the whole of the last object, even where it ends after byte 208, so it can
  // be larger than the limit.
  const size_t stream = CaveStreamBytesRead(set[1], set.data() + start + layout.fieldBytes,
                                            set.size() - start - layout.fieldBytes);
  return std::vector<uint8_t>(
      set.begin() + static_cast<std::ptrdiff_t>(start),
      set.begin() + static_cast<std::ptrdiff_t>(start + layout.fieldBytes + stream));
}

TEST(CaveSourceWriter, StreamsThatRunToByte208ComeBackWithoutAnEndByte) {
  // Format 2 padded with skipped opcodes to exactly 208 bytes; format 2 and format 1 with a
  // last object that starts before byte 208 and ends after it.
  std::vector<uint8_t> skipped(200, 5);
  std::vector<uint8_t> straddling(195, 5);  // 8 + 195 = 203, then a 6-byte line to 209
  // This line starts at byte 203, below the limit, so the decoder still reads all six of its
  // bytes: 203 + 6 = 209.
  straddling.insert(straddling.end(), {0, 0x14, 5, 3, 4, 3});
  std::vector<uint8_t> points;
  // 6 + 68 * 3 = 210 bytes, the last point starting at 207.
  for (int i = 0; i < 68; ++i) points.insert(points.end(), {0x14, 10, 10});
  const struct {
    char format;
    std::vector<uint8_t> objects;
    size_t streamRead;
  } cases[] = {{'2', skipped, 208}, {'2', straddling, 209}, {'1', points, 210}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> set =
        BuildCaveSet(c.format, {RecordWith(c.format, c.objects, false)});
    WrittenCaveSource source;
    std::string error;
    ASSERT_TRUE(WriteCaveSource(set, 0, "Full", source, error)) << error;
    // True for the format 1 case as well, though each of its points would have a readable
    // statement in a stream that has an end byte.
    EXPECT_TRUE(source.hasRaw);
    CompiledCave compiled;
    ASSERT_TRUE(CompileCaveSource("full.cave", source.text, compiled, error)) << error;
    const std::vector<uint8_t> read = BytesRead(set);
    // Checks the cases themselves: were the padding miscounted, the stream would no longer stop at
    // the intended byte.
    EXPECT_EQ(read.size(), CaveLayoutOf(set[1]).fieldBytes + c.streamRead);
    // The three-iterator std::equal below does not check the second range's length, so the size
    // must be known first. The compiled record may be longer, as the decoder does not read past
    // this point.
    ASSERT_GE(compiled.record.size(), read.size());
    EXPECT_TRUE(std::equal(read.begin(), read.end(), compiled.record.begin()));
  }
}

TEST(CaveSourceWriter, SaysWhichRuleACaveBreaksAndRefusesWhatItCannotRead) {
  // Drawn last on 38,20, this object replaces the exit that RecordWith put there.
  TestCaveRecord noExit = RecordWith('2', stream2::Point(0x01, 20, 38));
  EXPECT_EQ(SourceOf('2', noExit).fault, "level 1: there is no exit");

  WrittenCaveSource source;
  std::string error;
  std::vector<uint8_t> set = BuildCaveSet('2', {RecordWith('2', {})});
  // Caves are numbered from 0 to 19, so 20 is the first index refused.
  EXPECT_FALSE(WriteCaveSource(set, 20, "x", source, error));
  EXPECT_EQ(error, "there is no cave 20");
  set[1] = '3';
  EXPECT_FALSE(WriteCaveSource(set, 0, "x", source, error));
  EXPECT_EQ(error, "not a cave set file (no B1 or B2 header)");
  set = BuildCaveSet('2', {RecordWith('2', {}, false)});  // the stream runs off the file
  EXPECT_FALSE(WriteCaveSource(set, 0, "x", source, error));
  EXPECT_EQ(error, "cave record A is damaged: it runs past the end of the file");
}

TEST(CaveSourceWriter, NamesComeFromTheSourcesInAFolder) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  auto write = [&](const char* file, const char* text) {
    std::ofstream(std::filesystem::path(folder.Path()) / file) << text;
  };
  // The comment and the blank line are skipped, and "level 1 ..." does no harm, so a name can be
  // had from a source that would not compile. Cave B is named twice and the name in b-1.cave is
  // kept.
  write("b-1.cave", "# first comes a comment\n\ncave B \"Boulder Bay\"\nlevel 1 ...\n");
  write("b-2.cave", "cave B \"Second B\"\n");
  write("c.cave", "cave C \"Open quote\n");
  write("d.txt", "cave D \"Not a source\"\n");
  // The cave statement must be the first one, so this name is not taken.
  write("e.cave", "jewel-value 3\ncave E \"Late\"\n");
  const auto names = CaveNamesInFolder(folder.Path());
  EXPECT_EQ(names[1], "Boulder Bay");
  // A has no file, C lacks its closing quote, D is not in a .cave file and E comes too late.
  for (int i : {0, 2, 3, 4}) EXPECT_EQ(names[i], "") << i;
  EXPECT_EQ(CaveNamesInFolder(folder.Path() + "/missing")[1], "");
}

}  // namespace
