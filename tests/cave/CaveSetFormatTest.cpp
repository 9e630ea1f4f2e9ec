// The set format's objects: bytes read into an object and written back give the same bytes in
// both stream formats, the sizes agree with what is read, and what a format cannot hold is
// refused rather than written wrong.
#include <gtest/gtest.h>

#include <vector>

#include "cave/CaveSetFormat.h"

namespace {

// Puts a table of encoded objects through size lookup, reader and writer, then tries objects that
// must be refused, and last checks that the two record layouts leave no gap and no overlap. Each
// row of the table pairs a format and raw bytes with the kind they must read as. Two later checks
// pick rows by index, so a row inserted before them shifts what they test.
struct ObjectCase {
  uint8_t format;
  std::vector<uint8_t> bytes;
  CaveObjectKind kind;
};

TEST(CaveSetFormat, ObjectsReadAndWrittenBackKeepTheirBytes) {
  const ObjectCase cases[] = {
      {kCaveFormat1, {0x10, 5, 9}, CaveObjectKind::Point},
      {kCaveFormat1, {0x40 | 0x02, 3, 4, 10, 2}, CaveObjectKind::Line},
      {kCaveFormat1, {0x80 | 0x02, 3, 4, 6, 5, 0x14}, CaveObjectKind::FilledRectangle},
      {kCaveFormat1, {0xC0 | 0x3E, 3, 0, 6, 5}, CaveObjectKind::Rectangle},  // row -2
      {kCaveFormat1, {0xFF}, CaveObjectKind::End},
      {kCaveFormat2, {0, 0x02, 3, 2, 4, 10}, CaveObjectKind::Line},
      {kCaveFormat2, {1, 0x03, 5, 4, 3, 6}, CaveObjectKind::Rectangle},
      {kCaveFormat2, {2, 0x02, 5, 4, 3, 6, 0x14}, CaveObjectKind::FilledRectangle},
      {kCaveFormat2, {3, 0xC5, 200, 255}, CaveObjectKind::Point},  // any byte as code
      {kCaveFormat2, {4, 0x14, 4, 3, 2, 8, 3, 4}, CaveObjectKind::Raster},
      {kCaveFormat2, {6, 0x10, 0x14, 0xD8}, CaveObjectKind::AddBeside},  // offset -40
      {kCaveFormat2, {7, 0x0F}, CaveObjectKind::SlimeMask},
      {kCaveFormat2, {5}, CaveObjectKind::Skipped},
      {kCaveFormat2, {0xFE}, CaveObjectKind::Skipped},
      {kCaveFormat2, {0xFF}, CaveObjectKind::End},
  };
  for (const ObjectCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // The size comes from the first byte alone. It is an ASSERT because the reader gets a bare
    // pointer: a size larger than the row would let it read past the vector.
    ASSERT_EQ(CaveObjectBytes(c.format, c.bytes[0]), c.bytes.size());
    const CaveObject object = ReadCaveObject(c.format, c.bytes.data());
    EXPECT_EQ(object.kind, c.kind);
    std::vector<uint8_t> written;
    ASSERT_TRUE(WriteCaveObject(c.format, object, written));
    EXPECT_EQ(written, c.bytes);
  }
  // Row 10 holds the offset as a signed byte: 0xD8 is 216, and 216 - 256 = -40.
  EXPECT_EQ(ReadCaveObject(kCaveFormat2, cases[10].bytes.data()).offset, -40);
  // In format 1 the row byte is stored two higher than y, so the 0 in row 3 reads as -2.
  EXPECT_EQ(ReadCaveObject(kCaveFormat1, cases[3].bytes.data()).y, -2);
}

TEST(CaveSetFormat, WhatAFormatCannotHoldIsRefused) {
  const CaveObject raster{
      .kind = CaveObjectKind::Raster, .code = 0x14, .countPerRow = 2, .rows = 2};
  // Format 1 packs the kind into the top two bits of the first byte and leaves six for the code,
  // so 0x3F is the largest code and 0x40 would spill into the kind.
  const CaveObject bigCode{.kind = CaveObjectKind::Point, .code = 0x40, .x = 1, .y = 1};
  const CaveObject rectangleOf3F{.kind = CaveObjectKind::Rectangle,
                                 .code = 0x3F,
                                 .width = 2,
                                 .height = 2};  // its first byte would end the stream
  // One above 127, the largest offset a signed byte holds.
  const CaveObject wideOffset{.kind = CaveObjectKind::AddBeside, .offset = 128};
  // One row below -2, which is the lowest y a row byte of 0 can express in format 1.
  const CaveObject rowTooLow{.kind = CaveObjectKind::Point, .code = 1, .y = -3};
  struct Refusal {
    uint8_t format;
    CaveObject object;
  };
  const Refusal refusals[] = {
      {kCaveFormat1, raster},     {kCaveFormat1, bigCode},   {kCaveFormat1, rectangleOf3F},
      {kCaveFormat2, wideOffset}, {kCaveFormat1, rowTooLow}, {kCaveFormat2, rowTooLow},
  };
  for (const Refusal& r : refusals) {
    // The byte already present shows that the writer appends to the vector, and that a refusal
    // leaves earlier output alone instead of clearing it or adding half an object.
    std::vector<uint8_t> written = {0xAA};
    EXPECT_FALSE(WriteCaveObject(r.format, r.object, written));
    EXPECT_EQ(written, std::vector<uint8_t>{0xAA});  // nothing appended
  }
  std::vector<uint8_t> written;
  // The same point passes in format 2, where the code has a whole byte, so the refusal above
  // depends on the format and not on the object.
  EXPECT_TRUE(WriteCaveObject(kCaveFormat2, bigCode, written));
}

TEST(CaveSetFormat, TheTwoRecordLayoutsHoldEveryFieldByteOnce) {
  for (const CaveRecordLayout* layout : {&kCaveFormat1Layout, &kCaveFormat2Layout}) {
    std::vector<int> uses(layout->fieldBytes, 0);
    auto mark = [&](size_t at, size_t count) {
      // at() throws for an offset past fieldBytes, so a wrong layout fails the test instead of
      // writing outside the counters.
      for (size_t i = 0; i < count; ++i) ++uses.at(at + i);
    };
    mark(layout->magicWallTime, 1);
    mark(layout->jewelValue, 1);
    mark(layout->extraJewelValue, 1);
    mark(layout->levelTime, kCaveLevels);
    mark(layout->levelJewels, kCaveLevels);
    mark(layout->levelSeed, kCaveLevels);
    mark(layout->fillProbability, kCaveFillSlots);
    mark(layout->fillElement, kCaveFillSlots);
    for (size_t i = 0; i < layout->unusedCount; ++i) mark(layout->unused[i], 1);
    // A 0 here is a byte no field claims, and a 2 is a byte that two fields share.
    EXPECT_EQ(uses, std::vector<int>(layout->fieldBytes, 1));
  }
}

}  // namespace
