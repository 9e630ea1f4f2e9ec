// The text dump and the raw grid snapshot.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "cave/Cave.h"
#include "tests/cave/CavePicture.h"
#include "tests/cave/CaveSetBuilder.h"

namespace {

// Checks the two ways a cave is written to a file. The dump test compares DumpString with a
// hand-written text and then reads the file from DumpText back. The raw grid test saves a started
// cave, checks the bytes, and loads them into a second cave whose grid then carries over from step
// to step, so the order of its loads matters. ReadFile opens in binary mode so that the bytes
// compare unchanged.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CaveDump, WritesTheHeaderAndOneCharacterPerCell) {
  Cave cave;
  SetPicture(cave, {" .Eex#0X@*", "=Ww:jbAS  "});
  // Both numbers count from zero: cave 19 is written as T and level 4 as 5.
  cave.caveIndex = 19;
  cave.level = 4;
  cave.timeLeft = 9;
  cave.jewelsNeeded = 12;
  cave.magicWallTime = 30;
  cave.jewelValue = 5;
  cave.extraJewelValue = 8;
  // The literal is split because a hex escape swallows the hex digits after it: \xB0 followed
  // directly by Ee would be one escape.
  const std::string expected =
      "Room: T/5  Time left: 009  Jewels: 12\n"
      "Magic wall time: 30  Init/extra jewels: 5/8\n"
      " \xB0"
      "Ee\xDD\xDB"
      "0X@\x04\n"
      "=Ww:  AS  \n";
  EXPECT_EQ(cave.DumpString(), expected);
  // DumpText appends, so a file left by an earlier run would spoil the comparison.
  std::remove("dump test.txt");
  ASSERT_TRUE(cave.DumpText("dump test.txt"));
  ASSERT_TRUE(cave.DumpText("dump test.txt"));
  EXPECT_EQ(ReadFile("dump test.txt"), expected + expected);
  EXPECT_FALSE(cave.DumpText("no such folder/dump.txt"));
  cave.timeLeft = 1234;
  // The time is padded to three digits, as in 009, but a longer one is not cut.
  EXPECT_EQ(cave.DumpString().substr(0, 28), "Room: T/5  Time left: 1234  ");
}

TEST(CaveRawGrid, SavesAndLoadsTheCodesOfTheGrid) {
  TestCaveRecord record;
  record.objects =
      Objects({stream2::Point(0x25, 3, 3), stream2::Point(0x3F, 20, 38), stream2::End()});
  Cave cave;
  cave.caveSetData = BuildCaveSet('2', {record});
  ASSERT_TRUE(cave.StartCave(0, 0));
  std::remove("raw test.bin");
  ASSERT_EQ(cave.SaveRawGrid("raw test.bin"), 0);
  const std::string saved = ReadFile("raw test.bin");
  // One byte per cell: 40 columns by 22 rows.
  ASSERT_EQ(saved.size(), 880u);
  // Point takes the row before the column, as the second point, 20 and 38, shows.
  EXPECT_EQ(saved[3 * 40 + 3], 0x25);
  EXPECT_EQ(saved[20 * 40 + 38], 0x3F);
  EXPECT_EQ(saved[0], 0x07);

  Cave other;
  other.SetSize(40, 22);
  ASSERT_EQ(other.LoadRawGrid("raw test.bin"), 0);
  EXPECT_TRUE(std::equal(cave.rawGrid, cave.rawGrid + 880, other.rawGrid));
  other.BuildCells(0, 0);
  EXPECT_EQ(other.cells[3 * 40 + 3].tile, Entrance);

  // A short file replaces only the bytes it holds.
  WriteBytes("raw short.bin", {0x10, 0x11, 0x12});
  ASSERT_EQ(other.LoadRawGrid("raw short.bin"), 0);
  EXPECT_EQ(other.rawGrid[2], 0x12);
  // From here on the bytes are still those of the first load.
  EXPECT_EQ(other.rawGrid[3], 0x07);
  EXPECT_EQ(other.rawGrid[3 * 40 + 3], 0x25);

  EXPECT_EQ(other.LoadRawGrid("no such raw.bin"), ENOENT);
  // The failed load left the grid as the short file had made it.
  EXPECT_EQ(other.rawGrid[0], 0x10);
  EXPECT_EQ(cave.SaveRawGrid("no such folder/raw.bin"), ENOENT);
}

}  // namespace
