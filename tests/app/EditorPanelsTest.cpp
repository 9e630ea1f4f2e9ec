// The editor's panels without a window: a Dear ImGui context of the test's own with the game's
// font and style at 1280x720, the mouse placed, pressed and wheeled where a player would, and
// the commands the panels return for it, as a table.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <string>
#include <vector>

#include "app/editor/EditorPanels.h"
#include "platform/core/SafeFile.h"
#include "tests/cave/CaveSetBuilder.h"
#include "ui/UiStyle.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::vector<uint8_t> SmallSet() {
  TestCaveRecord record;
  record.fillProbability[0] = 40;
  record.objects = Objects({stream2::Point(0x25, 2, 2), stream2::Point(0x04, 19, 37),
                            stream2::Line(0x02, 5, 5, 12, 2), stream2::End()});
  return BuildCaveSet('2', {record});
}

// What the player does in one frame: the pointer's place, a button held, the wheel.
struct Gesture {
  float x, y;
  int button = -1;  // held this frame: 0 left, 1 right
  float wheel = 0.0f;
};

class EditorPanelsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        ReadWholeFile(std::string(GRAVLOX_RUN_DIRECTORY) + "/DejaVuSans.ttf", &font, 32u << 20));
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(kWidth, kHeight);
    io.DeltaTime = 1.0f / 60.0f;
    ApplyCaveStyle(ImGui::GetStyle(), 1.0f);
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->AddFontFromMemoryTTF(font.data(), static_cast<int>(font.size()), kUiFontPixels,
                                   &config);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ASSERT_TRUE(editor.Open(SmallSet(), "/sets/small.cav", 0, 0));
    editor.SetScreen(kWidth, kHeight, 1.0f);
    for (int i = 0; i < 2; ++i) Frame({-1, -1});
  }
  void TearDown() override { ImGui::DestroyContext(context); }

  std::vector<EditorCommand> Frame(const Gesture& g) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(g.x, g.y);
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = b == g.button;
    io.MouseWheel = g.wheel;
    ImGui::NewFrame();
    std::vector<EditorCommand> commands = DrawEditorPanels(editor, search);
    ImGui::Render();
    return commands;
  }
  // Hovers, presses and releases at one place; what the panels returned over it.
  std::vector<EditorCommand> Click(float x, float y, int button = 0) {
    std::vector<EditorCommand> all;
    for (const Gesture& g : {Gesture{x, y}, Gesture{x, y, button}, Gesture{x, y}}) {
      for (const EditorCommand& c : Frame(g)) all.push_back(c);
    }
    return all;
  }

  // The panels' rows, from the layout and the style: the palette's kinds and elements.
  float PaletteRow(int row) const {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float pitch = kUiFontPixels + 2.0f;  // the palette's item spacing
    return static_cast<float>(editor.Layout().palette.top) + style.WindowPadding.y +
           pitch * static_cast<float>(row) + kUiFontPixels / 2;
  }
  float KindRow(int kind) const { return PaletteRow(1 + kind); }
  float ElementRow(int element) const {
    return PaletteRow(10 + element) + 2.0f;  // past the kinds, two headings, a hint, a spacing
  }

  std::string font;
  EditorSolverView search;
  ImGuiContext* context = nullptr;
  CaveEditor editor;
};

TEST_F(EditorPanelsTest, ThePaletteReturnsTheKindOrElementClicked) {
  struct Case {
    float y;
    int button;
    EditorCommand expected;
  };
  const Case cases[] = {
      {KindRow(1), 0, {EditorAction::Kind, static_cast<int>(CaveObjectKind::Line)}},
      {KindRow(6), 0, {EditorAction::Kind, static_cast<int>(CaveObjectKind::SlimeMask)}},
      {ElementRow(7), 0, {EditorAction::Element, 0x10}},        // boulder
      {ElementRow(0), 1, {EditorAction::SecondElement, 0x00}},  // right click: space second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const std::vector<EditorCommand> commands = Click(60, c.y, c.button);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], c.expected);
  }
}

// The levels, undo, save and test play along the top bar; nothing for a press on the cave.
TEST_F(EditorPanelsTest, TheTopBarAndTheCaveArea) {
  const EditorLayout& l = editor.Layout();
  const float bar = static_cast<float>(l.topBar.bottom) / 2;
  EXPECT_TRUE(
      Click(static_cast<float>(l.cave.left + 100), static_cast<float>(l.cave.top + 100)).empty());
  EXPECT_FALSE(ImGui::GetIO().WantCaptureMouse);
  const std::vector<EditorCommand> level = Click(static_cast<float>(kWidth) - 62, bar);
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0], (EditorCommand{EditorAction::Level, 4}));
}

// The wheel over a value steps it by one (with Shift by ten) in one command; the value's own
// row and its steps of 10 bring a fill of 40 to 0.
TEST_F(EditorPanelsTest, TheWheelAndTheStepsChangeAValueByOneCommandEach) {
  editor.Do({EditorAction::Object, 2});  // the line
  Frame({-1, -1});
  const EditorLayout& l = editor.Layout();
  // The object panel's rows under the list: element, x, y, direction, length.
  const float sliderX = static_cast<float>(l.panel.right) - 150;
  float xRow = -1;
  for (float y = static_cast<float>(l.panel.top);
       y < static_cast<float>(l.panel.bottom) && xRow < 0; y += 2) {
    const std::vector<EditorCommand> c = Frame({sliderX, y, -1, 1.0f});
    if (!c.empty() && c[0].action == EditorAction::Param &&
        c[0].arg == static_cast<int>(EditorParam::X)) {
      xRow = y;
      EXPECT_EQ(c[0].value, 6);  // 5 and one step of the wheel
    }
  }
  ASSERT_GE(xRow, 0) << "no wheel on the x operand";
  ImGui::GetIO().KeyShift = true;
  const std::vector<EditorCommand> ten = Frame({sliderX, xRow, -1, -1.0f});
  ImGui::GetIO().KeyShift = false;
  ASSERT_EQ(ten.size(), 1u);
  EXPECT_EQ(ten[0], (EditorCommand{EditorAction::Param, static_cast<int>(EditorParam::X), 0}));
}

// A fill of 40 cleared in one move of the mouse: pressed on its slider, dragged past the
// slider's left end, released; one command, one step of undo.
TEST_F(EditorPanelsTest, OneDragClearsAFill) {
  const EditorLayout& l = editor.Layout();
  const float sliderX = static_cast<float>(l.record.right) - 150;  // the second column
  float fillRow = -1;
  for (float y = static_cast<float>(l.record.top); y < static_cast<float>(l.record.bottom);
       y += 2) {
    const std::vector<EditorCommand> c = Frame({sliderX, y, -1, 1.0f});
    if (!c.empty() && c[0].arg == static_cast<int>(EditorField::Fill0)) {
      fillRow = y;
      EXPECT_EQ(c[0].value, 41);
      break;
    }
  }
  ASSERT_GE(fillRow, 0) << "no wheel on the first fill";
  std::vector<EditorCommand> commands;
  for (const Gesture& g : {Gesture{sliderX, fillRow, 0}, Gesture{sliderX - 40, fillRow, 0},
                           Gesture{sliderX - 300, fillRow, 0}, Gesture{sliderX - 300, fillRow}}) {
    for (const EditorCommand& c : Frame(g)) commands.push_back(c);
  }
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0],
            (EditorCommand{EditorAction::Field, static_cast<int>(EditorField::Fill0), 0}));
}

// The solver's button is "Solvable?" until a search runs, then Stop, in the same place.
TEST_F(EditorPanelsTest, TheSolverStartsAndStopsFromTheStatusLine) {
  const EditorRect& status = editor.Layout().status;
  auto pressAt = [this, &status](EditorAction wanted) {
    for (float y = static_cast<float>(status.top); y < static_cast<float>(status.bottom); y += 6) {
      for (const EditorCommand& c : Click(static_cast<float>(status.left) + 50, y)) {
        if (c.action == wanted) return y;
      }
    }
    return -1.0f;
  };
  const float solve = pressAt(EditorAction::Solve);
  EXPECT_GE(solve, 0.0f);
  search = {true, 2.5};
  EXPECT_EQ(pressAt(EditorAction::StopSolve), solve);
  EXPECT_LT(pressAt(EditorAction::Solve), 0.0f);  // no second search while one runs
}

}  // namespace
