// The cave editor's model without a window: every kind of object placed, edited, reordered and
// deleted, undo and redo, the byte budget, the house rules at every level and the last writer
// of a cell, checked against the game's own decoder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/editor/CaveEditModel.h"
#include "tests/cave/CaveSetBuilder.h"

namespace {

constexpr int kEntrance = 0x25, kExit = 0x04, kBoulder = 0x10, kJewel = 0x14, kBrick = 0x02;
constexpr int kSpace = 0x00, kSteel = 0x07, kEarth = 0x01;

// A format 2 set whose caves hold an entrance at 2,2 and an exit at 37,19 on plain earth.
std::vector<uint8_t> SmallSet(char format = '2') {
  TestCaveRecord record;
  for (int level = 0; level < 5; ++level) {
    record.levelSeed[level] = static_cast<uint8_t>(3 + level);
    record.levelJewels[level] = static_cast<uint8_t>(5 + level);
    record.levelTime[level] = 150;
  }
  if (format == '2') {
    record.objects =
        Objects({stream2::Point(kEntrance, 2, 2), stream2::Point(kExit, 19, 37), stream2::End()});
  } else {
    record.objects =
        Objects({stream1::Point(kEntrance, 2, 2), stream1::Point(kExit, 37, 19), stream1::End()});
  }
  return BuildCaveSet(format, {record});
}

CaveEditModel Loaded(char format = '2') {
  CaveEditModel model;
  std::string error;
  EXPECT_TRUE(model.Load(SmallSet(format), 0, error)) << error;
  return model;
}

int CodeAt(const CaveEditModel& model, int level, int x, int y) {
  Cave cave;
  EXPECT_TRUE(model.Decode(level, cave));
  return cave.rawGrid[y * cave.width + x];
}

CaveObject Point(int code, int x, int y) {
  return {.kind = CaveObjectKind::Point, .code = code, .x = x, .y = y};
}

TEST(CaveEditModel, LoadsTheObjectsTheDecoderDraws) {
  CaveEditModel model = Loaded();
  ASSERT_EQ(model.Objects().size(), 2u);
  EXPECT_EQ(model.Objects()[0].object, Point(kEntrance, 2, 2));
  EXPECT_EQ(model.BytesUsed(), 8u);
  EXPECT_EQ(model.Fields().levelJewels[2], 7);
  EXPECT_EQ(model.Name(), "Cave A");
  EXPECT_FALSE(model.Modified());
  EXPECT_EQ(CodeAt(model, 0, 2, 2), kEntrance);
  EXPECT_EQ(CodeAt(model, 4, 37, 19), kExit);
}

TEST(CaveEditModel, RefusesASetTheDecoderRefuses) {
  CaveEditModel model;
  std::string error;
  std::vector<uint8_t> set = SmallSet();
  set[1] = '3';
  EXPECT_FALSE(model.Load(set, 0, error));
  EXPECT_FALSE(error.empty());
  set = SmallSet();
  set.resize(60);  // the record's stream runs past the end of the file
  EXPECT_FALSE(model.Load(set, 0, error));
  EXPECT_FALSE(model.Load(SmallSet(), 20, error));
}

// Each kind of object placed at the end of the list, with a cell it must draw (at level 1)
// and the bytes the stream grows by.
TEST(CaveEditModel, PlacesEveryKindOfObject) {
  struct Case {
    CaveObject object;
    int x, y, code;  // a cell the object draws
    size_t bytes;
  };
  const Case cases[] = {
      {Point(kBoulder, 10, 10), 10, 10, kBoulder, 4},
      {{.kind = CaveObjectKind::Line, .code = kBrick, .x = 5, .y = 5, .length = 4, .direction = 3},
       8,
       8,
       kBrick,
       6},
      {{.kind = CaveObjectKind::Rectangle, .code = kBrick, .x = 4, .y = 4, .width = 5, .height = 3},
       8,
       6,
       kBrick,
       6},
      {{.kind = CaveObjectKind::FilledRectangle,
        .code = kBrick,
        .x = 4,
        .y = 4,
        .width = 5,
        .height = 4,
        .fillCode = kJewel},
       6,
       6,
       kJewel,
       7},
      {{.kind = CaveObjectKind::Raster,
        .code = kJewel,
        .x = 3,
        .y = 3,
        .countPerRow = 3,
        .rows = 2,
        .stepX = 4,
        .stepY = 5},
       11,
       8,
       kJewel,
       8},
      {{.kind = CaveObjectKind::AddBeside, .code = kExit, .fillCode = kBoulder, .offset = -40},
       37,
       18,
       kBoulder,
       4},
      {{.kind = CaveObjectKind::SlimeMask, .mask = 0x3F}, 2, 2, kEntrance, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DescribeCaveObject(c.object));
    CaveEditModel model = Loaded();
    EditResult result = model.Insert(model.Objects().size(), c.object);
    ASSERT_TRUE(result.done) << result.message;
    EXPECT_EQ(model.BytesUsed(), 8u + c.bytes);
    EXPECT_TRUE(model.Modified());
    EXPECT_EQ(CodeAt(model, 0, c.x, c.y), c.code);
    // The record decodes the same from its bytes in a whole set.
    CaveEditModel reread;
    std::string error;
    ASSERT_TRUE(reread.Load(model.MergedInto(SmallSet()), 0, error)) << error;
    EXPECT_EQ(reread.Objects(), model.Objects());
  }
  Cave cave;
  CaveEditModel model = Loaded();
  model.Insert(2, {.kind = CaveObjectKind::SlimeMask, .mask = 0x3F});
  ASSERT_TRUE(model.Decode(0, cave));
  EXPECT_EQ(cave.slimeMask, 0x3Fu);
}

TEST(CaveEditModel, EditsReordersAndDeletesWithUndoAndRedo) {
  CaveEditModel model = Loaded();
  ASSERT_TRUE(model.Insert(2, Point(kBoulder, 10, 10)).done);
  ASSERT_TRUE(model.Insert(3, Point(kJewel, 10, 10)).done);
  EXPECT_EQ(CodeAt(model, 0, 10, 10), kJewel);  // the later object wins
  ASSERT_TRUE(model.Move(3, -1).done);
  EXPECT_EQ(CodeAt(model, 0, 10, 10), kBoulder);
  EXPECT_FALSE(model.Move(0, -1).done);
  EXPECT_FALSE(model.Move(3, 1).done);
  ASSERT_TRUE(model.Replace(3, Point(kBrick, 10, 10)).done);
  EXPECT_EQ(CodeAt(model, 0, 10, 10), kBrick);
  ASSERT_TRUE(model.Remove(3).done);
  EXPECT_EQ(CodeAt(model, 0, 10, 10), kJewel);
  EXPECT_FALSE(model.Remove(3).done);

  // Back through every step, then forward again.
  const int expectedBack[] = {kBrick, kBoulder, kJewel, kBoulder};
  for (int code : expectedBack) {
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(CodeAt(model, 0, 10, 10), code);
  }
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Objects().size(), 2u);
  EXPECT_FALSE(model.Undo());
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(model.Redo());
  EXPECT_FALSE(model.Redo());
  EXPECT_EQ(CodeAt(model, 0, 10, 10), kJewel);
  // A new change after an undo forgets the steps undone.
  ASSERT_TRUE(model.Undo());
  ASSERT_TRUE(model.Insert(0, Point(kBoulder, 11, 11)).done);
  EXPECT_FALSE(model.CanRedo());
}

TEST(CaveEditModel, FieldsAndNameAreChangesToo) {
  CaveEditModel model = Loaded();
  CaveRecordFields fields = model.Fields();
  fields.levelJewels[3] = 42;
  fields.fillProbability[0] = 255;
  fields.fillElement[0] = kBoulder;
  ASSERT_TRUE(model.SetFields(fields).done);
  EXPECT_EQ(CodeAt(model, 1, 20, 10), kBoulder);
  Cave cave;
  ASSERT_TRUE(model.Decode(3, cave));
  cave.BuildCells(0, 3);
  EXPECT_EQ(cave.jewelsNeeded, 42);
  ASSERT_TRUE(model.SetName("Deep Hall").done);
  EXPECT_FALSE(model.SetName("a \"quoted\" name").done);
  EXPECT_FALSE(model.SetName(std::string(41, 'x')).done);
  EXPECT_EQ(model.Name(), "Deep Hall");
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(model.Name(), "Cave A");
  ASSERT_TRUE(model.Undo());
  EXPECT_EQ(CodeAt(model, 1, 20, 10), kEarth);
}

TEST(CaveEditModel, RefusesWhatDoesNotFitTheFormat) {
  CaveEditModel model = Loaded();
  // 8 bytes used; 50 points of 4 bytes fill the stream to exactly 208.
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(model.Insert(2, Point(kJewel, 3 + i % 30, 3 + i / 30)).done) << i;
  }
  EXPECT_EQ(model.BytesUsed(), 208u);
  const std::vector<uint8_t> full = model.RecordBytes();
  EditResult refused = model.Insert(2, Point(kJewel, 20, 20));
  EXPECT_FALSE(refused.done);
  EXPECT_NE(refused.message.find("212"), std::string::npos) << refused.message;
  EXPECT_EQ(model.RecordBytes(), full);
  // A full stream has no end byte, and the decoder still stops at 208.
  EXPECT_EQ(full.size(), 31u + 208u);
  EXPECT_EQ(CodeAt(model, 0, 37, 19), kExit);
  // A smaller object in place of a bigger one is fine; a slime mask in place of a point too.
  EXPECT_TRUE(model.Replace(2, {.kind = CaveObjectKind::SlimeMask, .mask = 1}).done);
  EXPECT_EQ(model.BytesUsed(), 206u);

  const CaveObject tooBig[] = {
      {.kind = CaveObjectKind::Point, .code = 300, .x = 1, .y = 1},
      {.kind = CaveObjectKind::AddBeside, .code = 1, .fillCode = 2, .offset = 200},
      {.kind = CaveObjectKind::End},
  };
  for (const CaveObject& object : tooBig) EXPECT_FALSE(model.Insert(0, object).done);

  // Format 1 has four kinds of object only, and elements below 64.
  CaveEditModel format1 = Loaded('1');
  EXPECT_EQ(format1.Objects()[1].object, Point(kExit, 37, 19));
  EXPECT_TRUE(format1.Insert(2, Point(kBoulder, 5, 5)).done);
  EditResult raster =
      format1.Insert(2, {.kind = CaveObjectKind::Raster, .code = 1, .countPerRow = 1, .rows = 1});
  EXPECT_FALSE(raster.done);
  EXPECT_NE(raster.message.find("format 1"), std::string::npos);
  EXPECT_FALSE(format1.Insert(2, Point(0x40, 5, 5)).done);
}

TEST(CaveEditModel, ChecksTheHouseRulesOnTheDecodedGridOfEveryLevel) {
  CaveEditModel model = Loaded();
  EXPECT_TRUE(model.HouseRulesKept());
  ASSERT_TRUE(model.Insert(2, Point(kEntrance, 5, 5)).done);  // a second entrance
  EXPECT_NE(model.HouseRuleFaultAt(0).find("2 entrances"), std::string::npos);
  EXPECT_FALSE(model.HouseRulesKept());
  ASSERT_TRUE(model.Remove(0).done);
  EXPECT_TRUE(model.HouseRulesKept());
  ASSERT_TRUE(model.Remove(0).done);  // the exit
  EXPECT_EQ(model.HouseRuleFaultAt(2), "there is no exit");
  ASSERT_TRUE(model.Undo());
  ASSERT_TRUE(model.Insert(2, Point(kSpace, 0, 5)).done);  // a hole in the border
  EXPECT_NE(model.HouseRuleFaultAt(4).find("border"), std::string::npos);
  ASSERT_TRUE(model.Replace(2, Point(kSteel, 0, 5)).done);
  EXPECT_TRUE(model.HouseRulesKept());

  // Without an exit object, the levels whose fill draws an exit keep the rules and the others
  // do not: the rules look at each level's grid, not at the objects.
  ASSERT_TRUE(model.Remove(0).done);
  CaveRecordFields fields = model.Fields();
  fields.fillElement[0] = kExit;
  fields.fillProbability[0] = 1;
  ASSERT_TRUE(model.SetFields(fields).done);
  int kept = 0;
  for (const std::string& fault : model.HouseRuleFaults()) kept += fault.empty();
  EXPECT_GT(kept, 0);
  // An entrance from the fill counts too.
  fields.fillElement[0] = kEntrance;
  fields.fillProbability[0] = 20;
  ASSERT_TRUE(model.SetFields(fields).done);
  for (const std::string& fault : model.HouseRuleFaults()) EXPECT_NE(fault, "");
}

// A level that needs more jewels than its grid holds can never open its exit, unless something
// in the cave makes jewels: counted on the decoded grid of each level, every jewel code alike.
TEST(CaveEditModel, CountsTheJewelsEachLevelHoldsAgainstThoseItNeeds) {
  CaveEditModel model = Loaded();  // plain earth: no jewel, levels need 5 to 9
  EXPECT_EQ(model.JewelsAt(0).needed, 5);
  EXPECT_EQ(model.JewelsAt(0).held, 0);
  EXPECT_TRUE(model.JewelsAt(0).NeverEnough());
  for (int x = 5; x < 9; ++x) ASSERT_TRUE(model.Insert(2, Point(kJewel, x, 8)).done);
  ASSERT_TRUE(model.Insert(2, Point(kJewel + 1, 9, 8)).done);  // a falling jewel counts too
  EXPECT_FALSE(model.JewelsAt(0).Short());
  EXPECT_EQ(model.JewelsAt(1).held, 5);
  EXPECT_TRUE(model.JewelsAt(1).NeverEnough());
  EXPECT_TRUE(model.HouseRulesKept());  // a warning, not a broken rule

  // A butterfly explodes into jewels, a magic wall turns boulders into them, amoeba can end
  // as jewels: short, but not hopeless.
  for (int maker : {0x30, 0x03, 0x3A}) {
    ASSERT_TRUE(model.Insert(2, Point(maker, 20, 12)).done);
    EXPECT_TRUE(model.JewelsAt(1).Short()) << maker;
    EXPECT_FALSE(model.JewelsAt(1).NeverEnough()) << maker;
    ASSERT_TRUE(model.Undo());
  }
}

TEST(CaveEditModel, FindsTheObjectThatLastWroteACell) {
  CaveEditModel model = Loaded();
  ASSERT_TRUE(model
                  .Insert(2, {.kind = CaveObjectKind::Rectangle,
                              .code = kBrick,
                              .x = 10,
                              .y = 10,
                              .width = 4,
                              .height = 4})
                  .done);
  ASSERT_TRUE(model.Insert(3, Point(kBrick, 10, 10)).done);  // same element over the corner
  ASSERT_TRUE(model
                  .Insert(4, {.kind = CaveObjectKind::AddBeside,
                              .code = kBrick,
                              .fillCode = kBoulder,
                              .offset = 40})
                  .done);
  const std::vector<int> writers = model.LastWriters(0);
  ASSERT_EQ(writers.size(), 40u * 22u);
  auto at = [&](int x, int y) { return writers[static_cast<size_t>(y * 40 + x)]; };
  EXPECT_EQ(at(10, 10), 3);  // the point wrote the same code again: it still wrote the cell
  EXPECT_EQ(at(13, 10), 2);
  EXPECT_EQ(at(12, 11), 4);  // below the rectangle's top edge, beside's boulders
  EXPECT_EQ(at(11, 14), 4);
  EXPECT_EQ(at(2, 2), 0);
  EXPECT_EQ(at(20, 5), -1);  // the fill
  EXPECT_EQ(at(0, 0), -1);   // the border
}

// The game's own set: every cave loads and is written back byte for byte.
TEST(CaveEditModel, WritesTheGamesSetBackByteForByte) {
  std::ifstream in(GRAVLOX_CAVE_SET, std::ios::binary);
  ASSERT_TRUE(in) << GRAVLOX_CAVE_SET;
  const std::vector<uint8_t> set{std::istreambuf_iterator<char>(in), {}};
  for (int cave = 0; cave < 20; ++cave) {
    CaveEditModel model;
    std::string error;
    ASSERT_TRUE(model.Load(set, cave, error)) << error;
    EXPECT_EQ(model.MergedInto(set), set) << "cave " << cave;
    EXPECT_TRUE(model.HouseRulesKept()) << "cave " << cave;
  }
}

}  // namespace
