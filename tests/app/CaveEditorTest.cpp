// The cave editor driven as a player drives it, without a window: the commands its panels
// return, placing objects with the mouse, right click on a cell, the keys, the name, the
// preview's zoom and place, and edits kept over closing.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "app/editor/CaveEditor.h"
#include "platform/input/VirtualKeys.h"
#include "tests/cave/CaveSetBuilder.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::vector<uint8_t> SmallSet(char format = '2') {
  TestCaveRecord record;
  for (int level = 0; level < 5; ++level)
    record.levelJewels[level] = static_cast<uint8_t>(5 + level);
  if (format == '2') {
    record.objects =
        Objects({stream2::Point(0x25, 2, 2), stream2::Point(0x04, 19, 37), stream2::End()});
  } else {
    record.objects =
        Objects({stream1::Point(0x25, 2, 2), stream1::Point(0x04, 37, 19), stream1::End()});
  }
  return BuildCaveSet(format, {record});
}

class CaveEditorTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(editor.Open(SmallSet(), "/sets/small.cav", 0, 0));
    editor.SetScreen(1024, 768, 0.8f);
  }

  void Do(EditorAction action, int arg = 0, int value = 0) { editor.Do({action, arg, value}); }
  // A press on one cell and a release on another, inside the cave's view.
  void Drag(int x0, int y0, int x1, int y1, int button = 1) {
    const EditorRect view = editor.CaveViewport();
    const int px = (view.left + view.right) / 2, py = (view.top + view.bottom) / 2;
    editor.HandleClick({button, true, px, py, y0 * 40 + x0});
    editor.HandleClick({button, false, px + 5, py + 5, y1 * 40 + x1});
  }
  void Keys(std::initializer_list<int> codes) {
    for (int code : codes) keyDown[code] = 1;
    editor.HandleKeys(keyDown);
    keyDown[VirtualKey::Control] = keyDown[VirtualKey::Shift] = 0;
  }
  const CaveObject& Last() const { return editor.model.Objects().back().object; }
  int CodeAt(int x, int y) {
    const Cave& cave = editor.Preview();
    return cave.rawGrid[y * cave.width + x];
  }

  CaveEditor editor;
  uint8_t keyDown[256] = {};
};

TEST_F(CaveEditorTest, PlacesEachKindWithTheMouse) {
  struct Case {
    CaveObjectKind kind;
    int x0, y0, x1, y1;
    CaveObject expected;
  };
  const int brick = 0x02, jewel = 0x14;
  const Case cases[] = {
      {CaveObjectKind::Point,
       7,
       8,
       7,
       8,
       {.kind = CaveObjectKind::Point, .code = brick, .x = 7, .y = 8}},
      {CaveObjectKind::Line,
       5,
       5,
       9,
       1,
       {.kind = CaveObjectKind::Line, .code = brick, .x = 5, .y = 5, .length = 5, .direction = 1}},
      {CaveObjectKind::Line,
       20,
       10,
       12,
       11,
       {.kind = CaveObjectKind::Line,
        .code = brick,
        .x = 20,
        .y = 10,
        .length = 9,
        .direction = 6}},
      {CaveObjectKind::Rectangle,
       14,
       8,
       10,
       5,
       {.kind = CaveObjectKind::Rectangle,
        .code = brick,
        .x = 10,
        .y = 5,
        .width = 5,
        .height = 4}},
      {CaveObjectKind::FilledRectangle,
       3,
       12,
       6,
       15,
       {.kind = CaveObjectKind::FilledRectangle,
        .code = brick,
        .x = 3,
        .y = 12,
        .width = 4,
        .height = 4,
        .fillCode = jewel}},
      {CaveObjectKind::Raster,
       20,
       3,
       20,
       3,
       {.kind = CaveObjectKind::Raster,
        .code = brick,
        .x = 20,
        .y = 3,
        .countPerRow = 3,
        .rows = 3,
        .stepX = 2,
        .stepY = 2}},
      {CaveObjectKind::AddBeside,
       1,
       1,
       1,
       1,
       {.kind = CaveObjectKind::AddBeside, .code = brick, .fillCode = jewel, .offset = 40}},
      {CaveObjectKind::SlimeMask, 1, 1, 1, 1, {.kind = CaveObjectKind::SlimeMask, .mask = 0x0F}},
  };
  size_t count = editor.model.Objects().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(CaveObjectKindName(c.kind));
    Do(EditorAction::Kind, static_cast<int>(c.kind));
    Drag(c.x0, c.y0, c.x1, c.y1);
    ASSERT_EQ(editor.model.Objects().size(), ++count) << editor.Message();
    EXPECT_EQ(Last(), c.expected);
    EXPECT_EQ(editor.Selected(), static_cast<int>(count) - 1);
  }
  EXPECT_EQ(CodeAt(9, 1), brick);
  EXPECT_EQ(CodeAt(4, 13), jewel);
  // A press on the cave and a release over a panel places nothing.
  const EditorRect view = editor.CaveViewport();
  editor.HandleClick({1, true, view.left + 5, view.top + 5, 45});
  editor.HandleClick({1, false, 2, 2, -1});
  EXPECT_EQ(editor.model.Objects().size(), count);
}

TEST_F(CaveEditorTest, PaletteAndPanelChangeTheSelectedObject) {
  Do(EditorAction::Element, 0x10);        // boulder
  Do(EditorAction::SecondElement, 0x00);  // space as the second
  Do(EditorAction::Kind, static_cast<int>(CaveObjectKind::FilledRectangle));
  Drag(10, 10, 13, 13);
  EXPECT_EQ(Last().code, 0x10);
  EXPECT_EQ(Last().fillCode, 0x00);
  Do(EditorAction::Param, static_cast<int>(EditorParam::Width), 5);
  Do(EditorAction::Param, static_cast<int>(EditorParam::X), 20);
  EXPECT_EQ(Last().width, 5);
  EXPECT_EQ(Last().x, 20);
  Do(EditorAction::Param, static_cast<int>(EditorParam::FillCode), 0x14);
  EXPECT_EQ(Last().fillCode, 0x14);
  EXPECT_EQ(CodeAt(21, 11), 0x14);

  // Right click on a cell selects the object that last wrote it.
  Do(EditorAction::Object, 0);
  EXPECT_EQ(editor.Selected(), 0);
  Drag(20, 10, 20, 10, 3);
  EXPECT_EQ(editor.Selected(), 2);
  Drag(2, 2, 2, 2, 3);
  EXPECT_EQ(editor.Selected(), 0);
  Drag(30, 5, 30, 5, 3);
  EXPECT_EQ(editor.Selected(), -1);

  // Up, down and delete in the list.
  Do(EditorAction::Object, 2);
  Do(EditorAction::MoveUp);
  EXPECT_EQ(editor.Selected(), 1);
  EXPECT_EQ(editor.model.Objects()[1].object.kind, CaveObjectKind::FilledRectangle);
  Do(EditorAction::MoveDown);
  EXPECT_EQ(editor.model.Objects()[2].object.kind, CaveObjectKind::FilledRectangle);
  Do(EditorAction::Delete);
  EXPECT_EQ(editor.model.Objects().size(), 2u);

  // Record fields: the level's own and the shared ones, and the fill's element.
  Keys({VirtualKey::Digit(3)});
  EXPECT_EQ(editor.Level(), 2);
  Do(EditorAction::Field, static_cast<int>(EditorField::Jewels), 17);
  EXPECT_EQ(editor.model.Fields().levelJewels[2], 17);
  EXPECT_EQ(editor.model.Fields().levelJewels[0], 5);
  Do(EditorAction::Field, static_cast<int>(EditorField::Fill0), 10);
  Do(EditorAction::FillElement, 0, 0x14);
  EXPECT_EQ(editor.model.Fields().fillElement[0], 0x14);
  EXPECT_EQ(editor.model.Fields().fillProbability[0], 10);
}

// What a value the panels return turns into: kept inside what the operand can hold, one step
// of undo for each change, none for a value that changes nothing.
TEST_F(CaveEditorTest, ValuesStayInTheirRangesAndEachChangeIsOneUndo) {
  Do(EditorAction::Kind, static_cast<int>(CaveObjectKind::Line));
  Drag(5, 5, 9, 5);
  struct Case {
    EditorAction action;
    int arg, value, expected;
  };
  auto line = [this] { return Last(); };
  auto fields = [this] { return editor.model.Fields(); };
  const Case cases[] = {
      {EditorAction::Param, static_cast<int>(EditorParam::X), 45, 39},
      {EditorAction::Param, static_cast<int>(EditorParam::X), -3, 0},
      {EditorAction::Param, static_cast<int>(EditorParam::Y), 30, 21},
      {EditorAction::Param, static_cast<int>(EditorParam::Direction), 9, 7},
      {EditorAction::Param, static_cast<int>(EditorParam::Length), 0, 1},
      {EditorAction::Field, static_cast<int>(EditorField::Fill0), 300, 255},
      {EditorAction::Field, static_cast<int>(EditorField::Fill0), 40, 40},
      {EditorAction::Field, static_cast<int>(EditorField::Fill0), 0, 0},  // a fill of 40 cleared
      {EditorAction::Field, static_cast<int>(EditorField::MagicWallTime), -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.arg) + " = " + std::to_string(c.value));
    Do(c.action, c.arg, c.value);
    if (c.action == EditorAction::Param) {
      EXPECT_EQ(EditorParamValue(line(), static_cast<EditorParam>(c.arg)), c.expected);
    } else {
      EXPECT_EQ(EditorFieldValue(fields(), static_cast<EditorField>(c.arg), 0), c.expected);
    }
  }
  // Each case that changed something is one step back; the same value again adds none.
  const uint64_t revision = editor.model.Revision();
  Do(EditorAction::Field, static_cast<int>(EditorField::Fill0), 0);
  EXPECT_EQ(editor.model.Revision(), revision);
  Do(EditorAction::Undo);
  EXPECT_EQ(fields().fillProbability[0], 40);
  Do(EditorAction::Undo);
  EXPECT_EQ(fields().fillProbability[0], 255);
  // The panels' buttons ask the game for what the keys ask.
  EXPECT_EQ(editor.Do({EditorAction::Save}), EditorRequest::Save);
  EXPECT_EQ(editor.Do({EditorAction::TestPlay}), EditorRequest::TestPlay);
  EXPECT_EQ(editor.Do({EditorAction::Solve}), EditorRequest::Solve);
  EXPECT_EQ(editor.Do({EditorAction::StopSolve}), EditorRequest::StopSolve);
}

// The wheel zooms the preview and a middle drag moves it, never past the cave's edges.
TEST_F(CaveEditorTest, ThePreviewZoomsAndPansInsideTheCave) {
  EXPECT_EQ(editor.PreviewZoom(), 1.0);
  editor.PanPreview(5, 5);  // the whole cave is in view: nowhere to go
  EXPECT_EQ(editor.PreviewCenterX(), 20.0);
  EXPECT_EQ(editor.PreviewCenterY(), 11.0);
  editor.ZoomPreview(20);
  EXPECT_EQ(editor.PreviewZoom(), CaveEditor::kMaxPreviewZoom);
  editor.PanPreview(100, -100);
  EXPECT_DOUBLE_EQ(editor.PreviewCenterX(), 40.0 - 20.0 / CaveEditor::kMaxPreviewZoom);
  EXPECT_DOUBLE_EQ(editor.PreviewCenterY(), 11.0 / CaveEditor::kMaxPreviewZoom);
  editor.ZoomPreview(-20);
  EXPECT_EQ(editor.PreviewZoom(), 1.0);
  EXPECT_EQ(editor.PreviewCenterX(), 20.0);
}

// The layout keeps every part in its place for a window size, the cave as wide as its shape
// allows and the record's rows under it.
TEST(EditorLayoutTest, PartsTileTheWindowAtThePlayersSizes) {
  for (const auto& [width, height, scale] :
       {std::tuple{1280, 720, 1.0f}, {1920, 1080, 1.5f}, {1024, 768, 0.8f}, {640, 480, 0.75f}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const EditorLayout l = EditorLayoutFor(width, height, scale);
    EXPECT_EQ(l.palette.right, l.cave.left);
    EXPECT_EQ(l.cave.right, l.panel.left);
    EXPECT_EQ(l.cave.bottom, l.record.top);
    EXPECT_EQ(l.record.bottom, l.status.top);
    EXPECT_EQ(l.topBar.bottom, l.cave.top);
    EXPECT_EQ(l.status.bottom, height);
    EXPECT_EQ(l.panel.right, width);
    EXPECT_GT(l.record.Height(), 150 * scale);
    // A cell of the whole cave, 40 x 22 in the cave's part, at the sizes the game ships for.
    const double cell = std::min(l.cave.Width() / 40.0, l.cave.Height() / 22.0);
    if (width >= 1024) {
      EXPECT_GT(cell, 13.0 * scale);
    }
  }
}

TEST_F(CaveEditorTest, KeysUndoRedoDeleteAndNothingElse) {
  Do(EditorAction::Kind, static_cast<int>(CaveObjectKind::Point));
  Drag(7, 7, 7, 7);
  Drag(8, 8, 8, 8);
  ASSERT_EQ(editor.model.Objects().size(), 4u);
  Keys({VirtualKey::Control, VirtualKey::Letter('Z')});
  EXPECT_EQ(editor.model.Objects().size(), 3u);
  Keys({VirtualKey::Control, VirtualKey::Letter('Y')});
  EXPECT_EQ(editor.model.Objects().size(), 4u);
  Do(EditorAction::Object, 3);
  Keys({VirtualKey::Delete});
  EXPECT_EQ(editor.model.Objects().size(), 3u);
  EXPECT_EQ(editor.Selected(), 2);
  // Game keys are taken and do nothing; F11 stays for the screenshot, Ctrl+S asks for a save.
  for (int code : {VirtualKey::Letter('S'), VirtualKey::Return, VirtualKey::Letter('R'),
                   VirtualKey::Left, VirtualKey::F11}) {
    keyDown[code] = 1;
  }
  EXPECT_EQ(editor.HandleKeys(keyDown), EditorRequest::None);
  EXPECT_EQ(keyDown[VirtualKey::Letter('S')], 0);
  EXPECT_EQ(keyDown[VirtualKey::Left], 0);
  EXPECT_EQ(keyDown[VirtualKey::F11], 1);
  keyDown[VirtualKey::Control] = keyDown[VirtualKey::Letter('S')] = 1;
  EXPECT_EQ(editor.HandleKeys(keyDown), EditorRequest::Save);
  keyDown[VirtualKey::Control] = 0;
  keyDown[VirtualKey::Letter('P')] = 1;
  EXPECT_EQ(editor.HandleKeys(keyDown), EditorRequest::TestPlay);
  EXPECT_EQ(editor.model.Objects().size(), 3u);
  // While a panel's field types, the keys are the field's: none acts, none reaches the game.
  for (int code : {VirtualKey::Letter('P'), VirtualKey::Digit(2), VirtualKey::Delete}) {
    keyDown[code] = 1;
  }
  EXPECT_EQ(editor.HandleKeys(keyDown, true), EditorRequest::None);
  EXPECT_EQ(editor.Level(), 0);
  EXPECT_EQ(editor.model.Objects().size(), 3u);
  EXPECT_EQ(keyDown[VirtualKey::Letter('P')], 0);
}

TEST_F(CaveEditorTest, NamesTheCaveAndKeepsUnsavedEditsOverClosing) {
  editor.Do({EditorAction::Name, 0, 0, "Deep \"Hall\""});
  EXPECT_EQ(editor.model.Name(), "Cave A");  // a quote cannot be written in a source
  EXPECT_NE(editor.Message(), "");
  editor.Do({EditorAction::Name, 0, 0, "Deep Hall"});
  EXPECT_EQ(editor.model.Name(), "Deep Hall");

  editor.Close();
  ASSERT_TRUE(editor.Open(SmallSet(), "/sets/small.cav", 0, 3));
  EXPECT_EQ(editor.model.Name(), "Deep Hall");
  EXPECT_EQ(editor.Level(), 3);
  // Another cave in play: the unsaved edits still come back first.
  editor.Close();
  ASSERT_TRUE(editor.Open(SmallSet(), "/sets/small.cav", 5, 1));
  EXPECT_EQ(editor.model.CaveIndex(), 0);
  EXPECT_EQ(editor.model.Name(), "Deep Hall");
  EXPECT_EQ(editor.Level(), 3);
  // Once saved, F4 opens on the cave in play.
  editor.Close();
  editor.Saved("/sets/small-saved.cav");
  ASSERT_TRUE(editor.Open(SmallSet(), "/sets/small-saved.cav", 5, 1));
  EXPECT_EQ(editor.model.CaveIndex(), 5);
  editor.Close();
  ASSERT_TRUE(editor.Open(SmallSet(), "/sets/other.cav", 0, 0));
  EXPECT_EQ(editor.model.Name(), "Cave A");
}

// Records hold no names: the name comes from a source beside the set, else "Cave X".
// The palette's tooltips give the bytes a kind takes, as the set's writer stores it.
TEST(CaveEditorPalette, KindsTakeTheBytesTheirFormatStores) {
  EXPECT_EQ(EditorKindBytes(kCaveFormat2, CaveObjectKind::Point), 4);
  EXPECT_EQ(EditorKindBytes(kCaveFormat2, CaveObjectKind::Line), 6);
  EXPECT_EQ(EditorKindBytes(kCaveFormat2, CaveObjectKind::Raster), 8);
  EXPECT_EQ(EditorKindBytes(kCaveFormat1, CaveObjectKind::Point), 3);
  EXPECT_EQ(EditorKindBytes(kCaveFormat1, CaveObjectKind::Raster), 0);  // not in format 1
  for (int k = 0; k <= static_cast<int>(CaveObjectKind::SlimeMask); ++k) {
    EXPECT_GT(EditorKindBytes(kCaveFormat2, static_cast<CaveObjectKind>(k)), 0) << k;
    EXPECT_STRNE(EditorKindHelp(static_cast<CaveObjectKind>(k)), "") << k;
  }
  for (const EditorElement& e : EditorElements()) EXPECT_STRNE(EditorElementHelp(e.code), "");
}

TEST(CaveEditorNames, ComeFromASourceBesideTheSet) {
  ScratchFolder folder;
  WriteBytes(folder.Path() + "/mine.cav", SmallSet());
  std::ofstream(folder.Path() + "/b.cave") << "cave B \"Beside The Set\"\n";
  CaveEditor editor;
  ASSERT_TRUE(editor.Open(SmallSet(), folder.Path() + "/mine.cav", 1, 0));
  EXPECT_EQ(editor.model.Name(), "Beside The Set");
  editor.Close();
  ASSERT_TRUE(editor.Open(SmallSet(), folder.Path() + "/mine.cav", 2, 0));
  EXPECT_EQ(editor.model.Name(), "Cave C");
}

TEST_F(CaveEditorTest, ShowsTheLimitsAndRefusals) {
  editor.Preview();
  EXPECT_EQ(editor.model.BytesUsed(), 8u);
  EXPECT_EQ(editor.RulesText(), "RULES kept at every level");
  // Five to nine jewels needed, none in the cave: a warning, nothing refused.
  EXPECT_EQ(editor.JewelsWarning(),
            "JEWELS short: L1 needs 5 of 0 jewels, L2 needs 6 of 0 jewels, L3 needs 7 of 0 jewels, "
            "L4 needs 8 of 0 jewels, L5 needs 9 of 0 jewels");
  Do(EditorAction::Element, 0x25);
  Drag(9, 9, 9, 9);
  editor.Preview();
  EXPECT_NE(editor.StatusLine().find("L1: there are 2 entrances"), std::string::npos)
      << editor.StatusLine();
  Do(EditorAction::Delete);
  Do(EditorAction::Element, 0x14);
  Do(EditorAction::Kind, static_cast<int>(CaveObjectKind::Line));
  Drag(5, 10, 11, 10);  // seven jewels
  editor.Preview();
  EXPECT_EQ(editor.JewelsWarning(), "JEWELS short: L4 needs 8 of 7 jewels, L5 needs 9 of 7 jewels");
}

}  // namespace
