// The cave editor driven as a player drives it, without a window: palette and panel clicks,
// placing objects with the mouse, right click on a cell, the keys, typing the name, and edits
// kept over closing.
#include <gtest/gtest.h>

#include <fstream>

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
    editor.SetScreen(1024, 768);
  }

  const EditorWidget* Find(EditorAction action, int arg = 0, int delta = 0) const {
    static std::vector<EditorWidget> widgets;
    widgets = editor.Widgets();
    for (const EditorWidget& w : widgets) {
      if (w.action == action && w.arg == arg && w.delta == delta) return &w;
    }
    return nullptr;
  }
  void ClickWidget(EditorAction action, int arg = 0, int delta = 0, int button = 1) {
    const EditorWidget* w = Find(action, arg, delta);
    ASSERT_NE(w, nullptr) << static_cast<int>(action) << " " << arg;
    const int x = w->rect.left + 2, y = w->rect.top + 2;
    editor.HandleClick({button, true, x, y, -1});
    editor.HandleClick({button, false, x, y, -1});
  }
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
    ClickWidget(EditorAction::Kind, static_cast<int>(c.kind));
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
  ClickWidget(EditorAction::Element, 0x10);        // boulder
  ClickWidget(EditorAction::Element, 0x00, 0, 3);  // right: space as the second
  ClickWidget(EditorAction::Kind, static_cast<int>(CaveObjectKind::FilledRectangle));
  Drag(10, 10, 13, 13);
  EXPECT_EQ(Last().code, 0x10);
  EXPECT_EQ(Last().fillCode, 0x00);
  ClickWidget(EditorAction::Param, static_cast<int>(EditorParam::Width), 1);
  ClickWidget(EditorAction::Param, static_cast<int>(EditorParam::X), 10);
  EXPECT_EQ(Last().width, 5);
  EXPECT_EQ(Last().x, 20);
  ClickWidget(EditorAction::Element, 0x14);
  ClickWidget(EditorAction::Param, static_cast<int>(EditorParam::FillCode));
  EXPECT_EQ(Last().fillCode, 0x14);
  EXPECT_EQ(CodeAt(21, 11), 0x14);

  // Right click on a cell selects the object that last wrote it.
  ClickWidget(EditorAction::Object, 0);
  EXPECT_EQ(editor.Selected(), 0);
  Drag(20, 10, 20, 10, 3);
  EXPECT_EQ(editor.Selected(), 2);
  Drag(2, 2, 2, 2, 3);
  EXPECT_EQ(editor.Selected(), 0);
  Drag(30, 5, 30, 5, 3);
  EXPECT_EQ(editor.Selected(), -1);

  // Up, down and delete in the list.
  ClickWidget(EditorAction::Object, 2);
  ClickWidget(EditorAction::MoveUp);
  EXPECT_EQ(editor.Selected(), 1);
  EXPECT_EQ(editor.model.Objects()[1].object.kind, CaveObjectKind::FilledRectangle);
  ClickWidget(EditorAction::MoveDown);
  EXPECT_EQ(editor.model.Objects()[2].object.kind, CaveObjectKind::FilledRectangle);
  ClickWidget(EditorAction::Delete);
  EXPECT_EQ(editor.model.Objects().size(), 2u);

  // Record fields: the level's own and the shared ones, and the fill's element.
  Keys({VirtualKey::Digit(3)});
  EXPECT_EQ(editor.Level(), 2);
  ClickWidget(EditorAction::Field, static_cast<int>(EditorField::Jewels), 10);
  EXPECT_EQ(editor.model.Fields().levelJewels[2], 17);
  EXPECT_EQ(editor.model.Fields().levelJewels[0], 5);
  ClickWidget(EditorAction::Field, static_cast<int>(EditorField::Fill0), 10);
  ClickWidget(EditorAction::FillElement, 0);
  EXPECT_EQ(editor.model.Fields().fillElement[0], 0x14);
  EXPECT_EQ(editor.model.Fields().fillProbability[0], 10);
  // Bytes never wrap below 0.
  ClickWidget(EditorAction::Field, static_cast<int>(EditorField::MagicWallTime), -1);
  EXPECT_EQ(editor.model.Fields().magicWallTime, 0);
}

TEST_F(CaveEditorTest, KeysUndoRedoDeleteAndNothingElse) {
  ClickWidget(EditorAction::Kind, static_cast<int>(CaveObjectKind::Point));
  Drag(7, 7, 7, 7);
  Drag(8, 8, 8, 8);
  ASSERT_EQ(editor.model.Objects().size(), 4u);
  Keys({VirtualKey::Control, VirtualKey::Letter('Z')});
  EXPECT_EQ(editor.model.Objects().size(), 3u);
  Keys({VirtualKey::Control, VirtualKey::Letter('Y')});
  EXPECT_EQ(editor.model.Objects().size(), 4u);
  ClickWidget(EditorAction::Object, 3);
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
}

TEST_F(CaveEditorTest, TypesTheNameAndKeepsUnsavedEditsOverClosing) {
  ClickWidget(EditorAction::Name);
  ASSERT_TRUE(editor.TypingName());
  for (int i = 0; i < 6; ++i) Keys({VirtualKey::Backspace});  // "Cave A" goes
  editor.HandleText("Deep \"Hall\"\x01s");
  Keys({VirtualKey::Backspace});
  Keys({VirtualKey::Digit(2)});  // a digit typed into the name is no level key
  EXPECT_EQ(editor.Level(), 0);
  Keys({VirtualKey::Return});
  EXPECT_FALSE(editor.TypingName());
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

// A list longer than the panel scrolls, and the selection brings its object into sight.
TEST_F(CaveEditorTest, TheObjectListScrolls) {
  editor.SetScreen(640, 480);
  ClickWidget(EditorAction::Kind, static_cast<int>(CaveObjectKind::Point));
  for (int i = 0; i < 12; ++i) Drag(5 + i, 10, 5 + i, 10);
  auto firstShown = [this] {
    for (const EditorWidget& w : editor.Widgets()) {
      if (w.action == EditorAction::Object) return w.arg;
    }
    return -1;
  };
  const int atEnd = firstShown();
  EXPECT_GT(atEnd, 0);  // the newest object is selected and in sight
  ClickWidget(EditorAction::ScrollList, 0, -4);
  EXPECT_EQ(firstShown(), atEnd - 4);
  EXPECT_EQ(editor.Selected(), 13);
  ASSERT_NE(Find(EditorAction::ScrollList, 0, 4), nullptr);
  ClickWidget(EditorAction::ScrollList, 0, 4);
  EXPECT_EQ(firstShown(), atEnd);
  EXPECT_EQ(Find(EditorAction::ScrollList, 0, 4), nullptr);  // nothing further down
}

// Records hold no names: the name comes from a source beside the set, else "Cave X".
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
  EXPECT_NE(editor.StatusLine().find("BYTES 8/208"), std::string::npos) << editor.StatusLine();
  EXPECT_NE(editor.StatusLine().find("RULES kept"), std::string::npos);
  EXPECT_NE(editor.StatusLine().find("WARNING level 1 needs "), std::string::npos)
      << editor.StatusLine();
  ClickWidget(EditorAction::Element, 0x25);
  Drag(9, 9, 9, 9);
  editor.Preview();
  EXPECT_NE(editor.StatusLine().find("L1: there are 2 entrances"), std::string::npos)
      << editor.StatusLine();

  // A format 1 cave offers its four kinds only.
  CaveEditor format1;
  ASSERT_TRUE(format1.Open(SmallSet('1'), "/sets/one.cav", 0, 0));
  int kinds = 0;
  for (const EditorWidget& w : format1.Widgets()) kinds += w.action == EditorAction::Kind;
  EXPECT_EQ(kinds, 4);
}

}  // namespace
