// Decoding caves from cave set files: the cave generator, the random fill, both record
// formats, the drawing primitives and their limits, the cell conversion and damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"
#include "tests/cave/CavePicture.h"
#include "tests/cave/CaveSetBuilder.h"

namespace {

// A cave whose set is built in memory rather than read from a file.
void UseCaveSet(Cave& cave, const std::vector<uint8_t>& file) {
  // The bytes go in unchecked, so tests can plant damaged data the same way; it is the later
  // StartCave or CheckCaveRecord call that judges them.
  cave.caveSetData = file;
}

// Only the objects are set. With the default fill the decoded cave is earth (0x01) inside a steel
// border (0x07), so any other code in the raw grid comes from the objects.
TestCaveRecord EarthRecord(std::vector<uint8_t> objects) {
  TestCaveRecord record;
  record.objects = std::move(objects);
  return record;
}

// A 40 x 22 grid cleared to code 0, for the primitives.
void ClearPlayGrid(Cave& cave) {
  cave.SetSize(40, 22);
  // The whole buffer is cleared, not just the 880 cells of the play grid, so that a stray write
  // behind the grid shows up in CountCode.
  std::memset(cave.rawGrid, 0, sizeof cave.rawGrid);
}

// Scans all of rawGrid, past width x height too, so a count of 1 proves that nothing was written
// behind the visible grid either.
int CountCode(const Cave& cave, int code) {
  int count = 0;
  for (int i = 0; i < Cave::kRawGridSize; ++i) count += cave.rawGrid[i] == code;
  return count;
}

TEST(CaveGenerator, FollowsItsSequence) {
  Cave cave;
  cave.randomState = 10;  // seed1 0, seed2 10
  // One chain: each call goes on from the state the previous one left, so a single wrong step also
  // spoils the values after it.
  const int expected[] = {5, 147, 108, 205, 121};
  for (int value : expected) EXPECT_EQ(cave.NextRandom(), value);
}

TEST(CaveDecoding, FillWithoutProbabilitiesIsEarthInsideASteelBorder) {
  Cave cave;
  TestCaveRecord record = EarthRecord(stream2::End());
  record.levelSeed[0] = 10;
  UseCaveSet(cave, BuildCaveSet('2', {record}));
  ASSERT_TRUE(cave.StartCave(0, 0));
  EXPECT_EQ(cave.width, 40);
  EXPECT_EQ(cave.height, 22);
  for (int row = 0; row < 22; ++row) {
    for (int column = 0; column < 40; ++column) {
      // The comparison uses raw codes, not cells: StartCave leaves rawGrid filled after it has
      // built the cells from it.
      const bool border = row == 0 || row == 21 || column == 0 || column == 39;
      ASSERT_EQ(cave.rawGrid[row * 40 + column], border ? 0x07 : 0x01) << column << "," << row;
    }
  }
  // The generator runs on from the state after exactly 840 fill steps.
  Cave reference;
  reference.randomState = 10;
  // 840 is 21 rows of 40. Every cell from index 40 to 879 takes one value, border cells included,
  // and row 0 takes none. A decoder that skipped the border would draw the same picture here but
  // leave another state.
  for (int i = 0; i < 840; ++i) reference.NextRandom();
  EXPECT_EQ(cave.randomState, reference.randomState);
}

TEST(CaveDecoding, LaterFillElementsOverrideEarlierOnes) {
  Cave cave;
  TestCaveRecord record = EarthRecord(stream2::End());
  // The seed sits in slot 2 because StartCave(0, 2) below takes the seed of level index 2.
  record.levelSeed[2] = 77;
  record.fillElement[0] = 0x10;  // boulder below 200
  record.fillProbability[0] = 200;
  // Slot 1 is left out on purpose of the two set slots, so the override must also work across an
  // entry that is not set.
  record.fillElement[2] = 0x14;  // jewel below 60
  record.fillProbability[2] = 60;
  UseCaveSet(cave, BuildCaveSet('1', {record}));
  ASSERT_TRUE(cave.StartCave(0, 2));
  Cave reference;
  reference.randomState = 77;
  for (int index = 40; index < 40 * 21; ++index) {
    // The value is drawn before the border columns are skipped, since the decoder spends one on
    // them too; drawing it after the `continue` would put every later cell out of step.
    const int r = reference.NextRandom();
    const int column = index % 40;
    if (column == 0 || column == 39) continue;  // covered by the border
    // The last matching element wins: 50 is below both 200 and 60 and gives the jewel, 100 is
    // below 200 only and gives the boulder, 230 matches neither and stays earth.
    const int expected = r < 60 ? 0x14 : r < 200 ? 0x10 : 0x01;
    ASSERT_EQ(cave.rawGrid[index], expected) << index;
  }
}

TEST(CaveDecoding, ReadsBothRecordLayouts) {
  // Each field gets a value of its own, so two fields read in the wrong order, or from the wrong
  // offset, cannot pass by chance.
  TestCaveRecord record;
  record.magicWallTime = 11;
  record.jewelValue = 12;
  record.extraJewelValue = 13;
  for (int i = 0; i < 5; ++i) {
    record.levelSeed[i] = static_cast<uint8_t>(20 + i);
    record.levelJewels[i] = static_cast<uint8_t>(30 + i);
    record.levelTime[i] = static_cast<uint8_t>(40 + i);
  }
  for (int i = 0; i < 4; ++i) {
    record.fillElement[i] = static_cast<uint8_t>(50 + i);
    record.fillProbability[i] = static_cast<uint8_t>(60 + i);
  }
  for (char format : {'1', '2'}) {
    SCOPED_TRACE(format);
    Cave cave;
    TestCaveRecord first = EarthRecord(stream2::End());
    record.objects = {0xFF};
    // The record under test comes second, so it is found only if the offset of cave 1 is followed.
    UseCaveSet(cave, BuildCaveSet(format, {first, record}));
    ASSERT_TRUE(cave.ParseCaveRecord(1));
    const CaveParameters& p = cave.parameters;
    EXPECT_EQ(p.magicWallTime, 11);
    EXPECT_EQ(p.jewelValue, 12);
    EXPECT_EQ(p.extraJewelValue, 13);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(p.levelSeed[i], 20 + i);
      EXPECT_EQ(p.levelJewels[i], 30 + i);
      EXPECT_EQ(p.levelTime[i], 40 + i);
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p.fillElement[i], 50 + i);
      EXPECT_EQ(p.fillProbability[i], 60 + i);
    }
    // objectStream is an index into caveSetData, not a copy of the stream; it must land on the
    // single 0xFF byte given above.
    EXPECT_EQ(cave.caveSetData[p.objectStream], 0xFF);
    // Level index 3 selects the fourth entry of each table: time 40 + 3 = 43 and jewels 30 + 3 =
    // 33.
    ASSERT_TRUE(cave.StartCave(1, 3));
    EXPECT_EQ(cave.timeLeft, 43);
    EXPECT_EQ(cave.jewelsNeeded, 33);
    EXPECT_EQ(cave.magicWallTime, 11);
    EXPECT_EQ(cave.caveIndex, 1);
    EXPECT_EQ(cave.level, 3);
  }
}

TEST(CaveDecoding, RejectsBadIndexAndBadHeaderChangingNothing) {
  Cave cave;
  TestCaveRecord record =
      EarthRecord(Objects({stream2::Point(0x10, 5, 5), stream2::SlimeMask(3), stream2::End()}));
  UseCaveSet(cave, BuildCaveSet('2', {record}));
  // A good cave has to be in place first, with a boulder and a slime mask that a failed start
  // could wrongly wipe out.
  ASSERT_TRUE(cave.StartCave(0, 0));
  const std::vector<std::string> before = Picture(cave);
  const uint16_t state = cave.randomState;
  // The valid ranges are 0 to 19 for the cave and 0 to 4 for the level; these calls step just
  // outside them while the data itself is still good.
  EXPECT_FALSE(cave.StartCave(20, 0));
  EXPECT_FALSE(cave.StartCave(-1, 0));
  EXPECT_FALSE(cave.StartCave(0, 5));
  std::vector<uint8_t> b3 = BuildCaveSet('2', {EarthRecord(stream2::End())});
  // The second header byte is the format digit, and only '1' and '2' are known.
  b3[1] = '3';
  UseCaveSet(cave, b3);
  EXPECT_FALSE(cave.StartCave(0, 0));
  EXPECT_EQ(Picture(cave), before);
  EXPECT_EQ(cave.randomState, state);
  EXPECT_EQ(cave.slimeMask, 3u);
  // Row 5, column 5 of a grid 40 wide. Picture() shows the cells, so the raw grid needs this check
  // of its own.
  EXPECT_EQ(cave.rawGrid[5 * 40 + 5], 0x10);
}

// Every prefix of a valid file: the decoder never reads past the data, and a damaged record
// leaves the previous cave, its raw grid, generator and slime mask as they were.
TEST(CaveDecoding, EveryPrefixOfAFileIsDecodedOrRejectedWhole) {
  TestCaveRecord first = EarthRecord(Objects({stream2::SlimeMask(1), stream2::End()}));
  TestCaveRecord second =
      EarthRecord(Objects({stream2::FilledRectangle(0x02, 3, 3, 5, 6, 0x14),
                           stream2::Raster(0x10, 10, 2, 2, 5, 2, 3), stream2::End()}));
  for (char format : {'1', '2'}) {
    if (format == '1') {
      first.objects = stream1::End();
      second.objects = Objects({stream1::Rectangle(0x02, 3, 3, 5, 6), stream1::End()});
    }
    const std::vector<uint8_t> file = BuildCaveSet(format, {first, second});
    Cave reference;
    UseCaveSet(reference, file);
    // The uncut file must decode, or the rejections below would prove nothing about cutting it.
    ASSERT_TRUE(reference.StartCave(0, 0));
    for (size_t length = 0; length < file.size(); ++length) {
      Cave cave;
      UseCaveSet(cave, file);
      ASSERT_TRUE(cave.StartCave(0, 0));
      // Cut only after a successful start, so that each rejected call has a previous cave to
      // preserve.
      cave.caveSetData.assign(file.begin(), file.begin() + static_cast<long>(length));
      for (int index = 0; index < 20; ++index) {
        // The snapshot is taken anew for each index, because a start that succeeds replaces the
        // cave that the next failure must leave alone.
        const std::vector<uint8_t> raw(cave.rawGrid, cave.rawGrid + Cave::kRawGridSize);
        const uint16_t state = cave.randomState;
        const uint32_t mask = cave.slimeMask;
        const std::vector<std::string> picture = Picture(cave);
        // A prefix may still hold this record whole, and then success is right; only the refusals
        // are checked for side effects.
        if (cave.StartCave(index, 0)) continue;
        ASSERT_TRUE(std::equal(raw.begin(), raw.end(), cave.rawGrid)) << length;
        ASSERT_EQ(cave.randomState, state);
        ASSERT_EQ(cave.slimeMask, mask);
        ASSERT_EQ(Picture(cave), picture);
      }
    }
    // The whole file decodes every cave.
    Cave whole;
    UseCaveSet(whole, file);
    EXPECT_TRUE(whole.StartCave(1, 0));
    // The last slot must be decodable as well, although the set was built from just two records.
    EXPECT_EQ(whole.CheckCaveRecord(19), CaveRecordStatus::Ok);
  }
}

TEST(CaveDecoding, NamesWhyARecordCannotBeDecoded) {
  Cave cave;
  // With no data loaded, a valid index reports the missing set while index 20 reports the index:
  // the index is judged before the data.
  EXPECT_EQ(cave.CheckCaveRecord(0), CaveRecordStatus::NotACaveSet);
  EXPECT_EQ(cave.CheckCaveRecord(20), CaveRecordStatus::BadIndex);
  std::vector<uint8_t> file = BuildCaveSet('2', {EarthRecord(stream2::End())});
  // The offset table follows the two header bytes with two bytes a cave, so cave 7 starts at byte
  // 16. Cave 0 keeps its own offset and stays Ok, as the status is per record.
  file[2 + 2 * 7] = 0xF0;  // cave H points far past the end
  UseCaveSet(cave, file);
  EXPECT_EQ(cave.CheckCaveRecord(0), CaveRecordStatus::Ok);
  EXPECT_EQ(cave.CheckCaveRecord(7), CaveRecordStatus::Damaged);
  file.pop_back();  // the end byte of the only stream is gone
  UseCaveSet(cave, file);
  EXPECT_EQ(cave.CheckCaveRecord(0), CaveRecordStatus::Damaged);
  EXPECT_FALSE(cave.LoadCaveSet("no such cave set.cav"));
}

TEST(CaveDecoding, LoadsTheWholeFile) {
  const std::vector<uint8_t> file = BuildCaveSet('1', {EarthRecord(stream1::End())});
  WriteBytes("decoder test.cav", file);
  Cave cave;
  ASSERT_TRUE(cave.LoadCaveSet("decoder test.cav"));
  EXPECT_EQ(cave.caveSetData, file);
}

// ---- Object streams --------------------------------------------------------------------------

struct StreamCase {
  const char* name;
  char format;
  std::vector<uint8_t> objects;
  // Must be complete and in rising order, since the test collects cells by index and compares the
  // whole lists. An index is row * 40 + column, so row 3, column 5 is 125.
  std::vector<int> cellsWithCode;  // indices expected to hold code 0x02 afterwards
};

// gtest shows a case by its name; a dump of the record's bytes would read its padding.
void PrintTo(const StreamCase& c, std::ostream* out) {
  *out << c.name;
}

class ObjectStream : public testing::TestWithParam<StreamCase> {};

TEST_P(ObjectStream, DrawsExactlyTheExpectedCells) {
  const StreamCase& c = GetParam();
  Cave cave;
  UseCaveSet(cave, BuildCaveSet(c.format, {EarthRecord(c.objects)}));
  ASSERT_TRUE(cave.StartCave(0, 0));
  std::vector<int> found;
  // The border is drawn before the objects, so an object may overwrite it, as the line ending at
  // 878 and 879 does.
  for (int i = 0; i < 880; ++i) {
    if (cave.rawGrid[i] == 0x02) found.push_back(i);
  }
  EXPECT_EQ(found, c.cellsWithCode);
}

// A step of 1 runs along a row and a step of 40 down a column: Run(125, 3, 40) is 125, 165, 205.
std::vector<int> Run(int start, int count, int step) {
  std::vector<int> cells;
  for (int n = 0; n < count; ++n) cells.push_back(start + n * step);
  return cells;
}

// A stream of 70 points (280 bytes) with no end byte: objects starting before 208 are drawn.
std::vector<uint8_t> LongPointStream() {
  std::vector<uint8_t> objects;
  for (int i = 0; i < 70; ++i) {
    // Thirty points a row from column 2, starting at row 2. A point takes 4 bytes, so the 52
    // points starting at bytes 0 to 204 are drawn and the one at byte 208 is not.
    const std::vector<uint8_t> point = stream2::Point(0x02, 2 + i / 30, 2 + i % 30);
    objects.insert(objects.end(), point.begin(), point.end());
  }
  return objects;
}

std::vector<int> FirstPoints(int count) {
  std::vector<int> cells;
  // Must mirror the layout of LongPointStream. The last of 52 points, i = 51, is at row 3, column
  // 23, index 143.
  for (int i = 0; i < count; ++i) cells.push_back((2 + i / 30) * 40 + 2 + i % 30);
  return cells;
}

// Format 2 helpers take the row before the column, format 1 helpers the column first. A line with
// no direction writes its start cell again and again, hence the single 125. A fill needs an
// inside: 4 rows by 3 columns from 125 leave 166 and 206, width 2 leaves none. In the last case
// the first AddBeside finds each 0x03 it has just written and runs from 82 to 879; the second,
// with offset 0, turns them all into 0x02.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectStream,
    testing::Values(
        StreamCase{"Format2LineStoredDirection4GoesRight", '2',
                   Objects({stream2::Line(0x02, 3, 5, 2, 4), stream2::End()}), Run(125, 4, 1)},
        StreamCase{"Format2StoredDirection17IsTheLastTableEntry",
                   '2',
                   Objects({{0, 0x02, 3, 5, 17, 4}, stream2::End()}),
                   {125}},
        StreamCase{"Format2StoredDirectionAbove17ActsAsNone",
                   '2',
                   Objects({{0, 0x02, 3, 5, 40, 4}, stream2::End()}),
                   {125}},
        StreamCase{"Format1StoredRow0DrawsNothing",
                   '1',
                   Objects({{0x02, 5, 0}, {0x42, 5, 1, 4, 4}, {0xC2, 5, 1, 3, 3}, stream1::End()}),
                   {}},
        StreamCase{"Format1LineDown", '1',
                   Objects({stream1::Line(0x02, 5, 3, 3, 4), stream1::End()}), Run(125, 3, 40)},
        StreamCase{"Format1LineDirectionAbove8ActsAsNone",
                   '1',
                   Objects({stream1::Line(0x02, 5, 3, 3, 9), stream1::End()}),
                   {125}},
        StreamCase{"RectangleOfOneCell",
                   '2',
                   Objects({stream2::Rectangle(0x02, 3, 5, 1, 1), stream2::End()}),
                   {125}},
        StreamCase{"RectangleOutline",
                   '1',
                   Objects({stream1::Rectangle(0x02, 5, 3, 3, 3), stream1::End()}),
                   {125, 126, 127, 165, 167, 205, 206, 207}},
        StreamCase{"FilledRectangleOfWidth2HasNoFill",
                   '2',
                   Objects({stream2::FilledRectangle(0x01, 3, 5, 4, 2, 0x02), stream2::End()}),
                   {}},
        StreamCase{"FilledRectangleFill",
                   '2',
                   Objects({stream2::FilledRectangle(0x03, 3, 5, 4, 3, 0x02), stream2::End()}),
                   {166, 206}},
        StreamCase{"Format1FilledRectangleFill",
                   '1',
                   Objects({stream1::FilledRectangle(0x03, 5, 3, 3, 3, 0x02), stream1::End()}),
                   {166}},
        StreamCase{"Raster",
                   '2',
                   Objects({stream2::Raster(0x02, 3, 5, 2, 3, 4, 2), stream2::End()}),
                   {125, 127, 129, 285, 287, 289}},
        StreamCase{"RasterOfNoRows",
                   '2',
                   Objects({stream2::Raster(0x02, 3, 5, 0, 3, 4, 2), stream2::End()}),
                   {}},
        StreamCase{"LineStopsAtTheEndOfTheGrid",
                   '2',
                   Objects({stream2::Line(0x02, 21, 38, kDirRight, 9), stream2::End()}),
                   {878, 879}},
        StreamCase{"SkippedOpcodesAreOneByte",
                   '2',
                   Objects({{5, 9, 200}, stream2::Point(0x02, 1, 1), stream2::End()}),
                   {41}},
        StreamCase{"StreamWithoutEndStopsAfter208Bytes", '2', LongPointStream(), FirstPoints(52)},
        StreamCase{"AddBesideCascadesThroughItsOwnWrites", '2',
                   Objects({stream2::Point(0x03, 2, 2), stream2::AddBeside(0x03, 0x03, 1),
                            stream2::AddBeside(0x03, 0x02, 0), stream2::End()}),
                   Run(82, 880 - 82, 1)}),
    [](const testing::TestParamInfo<StreamCase>& param) { return param.param.name; });

TEST(CaveDecoding, SlimeMaskComesFromTheStream) {
  Cave cave;
  UseCaveSet(cave,
             BuildCaveSet('2', {EarthRecord(Objects({stream2::SlimeMask(0x1F), stream2::End()}))}));
  ASSERT_TRUE(cave.StartCave(0, 0));
  EXPECT_EQ(cave.slimeMask, 0x1Fu);
}

TEST(CavePrimitives, StartTestIncludesTheFarEdgesAndWritesStayInsideTheRawGrid) {
  Cave cave;
  ClearPlayGrid(cave);
  cave.DrawPoint(0x02, 40, 5);  // x == width passes: the next row's first cell
  EXPECT_EQ(cave.rawGrid[6 * 40], 0x02);
  // One step beyond each far edge is refused, unlike the edge itself, so the count below stays at
  // 1.
  cave.DrawPoint(0x02, 41, 5);
  cave.DrawPoint(0x02, 3, 23);
  EXPECT_EQ(CountCode(cave, 0x02), 1);
  cave.DrawLine(0x04, 0, 22, 5, kDirRight);  // starts past the grid: one write, then stops
  EXPECT_EQ(cave.rawGrid[880], 0x04);
  EXPECT_EQ(CountCode(cave, 0x04), 1);

  // On the largest grid a start point on the far edge lies past rawGrid: nothing is written.
  cave.SetSize(128, 200);
  EXPECT_EQ(cave.width, 128);
  EXPECT_EQ(cave.height, 128);
  // Copied before the draws and compared after them: a write that strayed out of rawGrid into
  // these offsets would change them.
  const std::vector<int32_t> offsets(cave.directionOffsets, cave.directionOffsets + 9);
  cave.DrawPoint(0x3F, 128, 128);
  // This rectangle and the raster after it start inside the grid and run far out of it, so the
  // limit has to hold for each write, not only for the start.
  cave.DrawFilledRectangle(0x3F, 120, 126, 200, 200, 0x3F);
  cave.DrawRaster(0x3F, 127, 127, 50, 5, 7, 9);
  cave.AddBeside(0x3F, 300, 0x3F);
  EXPECT_EQ(std::vector<int32_t>(cave.directionOffsets, cave.directionOffsets + 9), offsets);
  // Clockwise from up for a width of 128: up is -128, right +1, down +128, left -1, and the ninth
  // entry, no direction, is 0.
  EXPECT_EQ(offsets, (std::vector<int32_t>{-128, -127, 1, 129, 128, 127, -1, -129, 0}));
}

// ---- Cells ----------------------------------------------------------------------------------

TEST(CaveCells, CodesMapToElementsDirectionsAndFlags) {
  struct Expect {
    int code;
    uint8_t tile, dir, falling, born;
  };
  // Directions number as in directionOffsets: 0 up, 2 right, 4 down, 6 left, 8 none. So the
  // falling boulder 0x12 has direction 4 and the resting 0x11 has 8. Codes past 0x3F, such as 0x40
  // and 0xC5, must become Space.
  const Expect cases[] = {
      {0x00, Space, 8, 0, 0},     {0x01, Earth, 8, 0, 0},      {0x05, Exit, 8, 0, 0},
      {0x06, SteelWall, 8, 0, 0}, {0x08, Firefly, 6, 0, 0},    {0x0F, Firefly, 4, 0, 1},
      {0x11, Boulder, 8, 0, 1},   {0x12, Boulder, 4, 1, 0},    {0x17, Jewel, 4, 1, 1},
      {0x1A, Space, 8, 0, 0},     {0x1F, Explosion, 4, 0, 0},  {0x20, JewelExplosion, 0, 0, 0},
      {0x25, Entrance, 8, 0, 0},  {0x28, TunkoBirth, 2, 0, 0}, {0x2A, ExpandingWall, 8, 0, 0},
      {0x30, Butterfly, 4, 0, 0}, {0x37, Butterfly, 2, 0, 1},  {0x39, Tunko, 8, 0, 1},
      {0x3B, Amoeba, 8, 0, 1},    {0x3E, Slime, 8, 0, 0},      {0x3F, Space, 8, 0, 0},
      {0x40, Space, 8, 0, 0},     {0xC5, Space, 8, 0, 0},
  };
  Cave cave;
  cave.SetSize(40, 22);
  for (size_t i = 0; i < std::size(cases); ++i)
    cave.rawGrid[i] = static_cast<uint8_t>(cases[i].code);
  cave.BuildCells(4, 2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].code);
    EXPECT_EQ(cave.cells[i].tile, cases[i].tile);
    EXPECT_EQ(cave.cells[i].dir, cases[i].dir);
    EXPECT_EQ(cave.cells[i].falling, cases[i].falling);
    EXPECT_EQ(cave.cells[i].born, cases[i].born);
    EXPECT_EQ(cave.cells[i].ghostDir, 8);
  }
}

TEST(CaveCells, BouldersDrawTheirAnglesInIndexOrderAndTheLastEntranceHoldsTheHero) {
  Cave cave;
  cave.SetSize(40, 22);
  std::memset(cave.rawGrid, 0x01, sizeof cave.rawGrid);
  // The first and the last index lie on the edge of the grid: boulders there draw an angle like
  // the others.
  const int boulders[] = {3, 50, 51, 400, 879};
  for (int index : boulders) cave.rawGrid[index] = 0x10;
  cave.rawGrid[100] = 0x25;
  cave.rawGrid[205] = 0x25;
  GameRandom::Seed(99);
  cave.BuildCells(0, 0);
  // The same seed again replays the numbers BuildCells used. This matches only if each boulder
  // takes exactly one number, in index order, and no other cell takes any.
  GameRandom::Seed(99);
  for (int index : boulders) {
    const int r = GameRandom::Next();
    // The cast cuts down to a quarter turn: r = 20000 gives 2.44, so 2, so 180 degrees.
    EXPECT_EQ(cave.cells[index].angle, static_cast<int>(r / 32767.0 * 4) * 90.0);
  }
  EXPECT_EQ(cave.cells[4].angle, 0.0);
  // Index 205 is row 5, column 5. The entrance at index 100, row 2 and column 20, comes earlier in
  // the scan and loses.
  EXPECT_EQ(cave.heroX, 5.0);
  EXPECT_EQ(cave.heroY, 5.0);
}

}  // namespace
