// The stack of screens with screens that log what they are asked: the top one runs, the ones
// under an overlay are drawn beneath it, a change asked for at once hands the frame's input on,
// and the key that made it does not act again on the screen it led to.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ScreenStack.h"

namespace {

std::vector<std::string> calls;  // "name:step" in the order the stack asked

class LoggingScreen : public Screen {
 public:
  using Reader = std::function<ScreenChange(ActionInput&)>;
  LoggingScreen(std::string screenName, bool isOverlay, Reader reader = nullptr)
      : name(std::move(screenName)), overlay(isOverlay), read(std::move(reader)) {}

  void Input(ActionInput& actions) override {
    calls.push_back(name + ":input");
    if (read) next = read(actions);
  }
  void Update(double) override { calls.push_back(name + ":update"); }
  void Draw() override { calls.push_back(name + ":draw"); }
  ScreenChange Next() override { return std::exchange(next, ScreenChange{}); }
  bool Overlay() const override { return overlay; }
  void Revealed() override { calls.push_back(name + ":revealed"); }
  const char* Name() const override { return name.c_str(); }

  ScreenChange next;  // a test may also ask for a change from outside the input

 private:
  std::string name;
  bool overlay;
  Reader read;
};

class ScreenStackTest : public testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  // One frame as the main loop runs it; true when the game is to quit.
  bool Frame() {
    actions.BeginFrame(keysHeld, nullptr);
    stack.RunFrame(actions, 16.0);
    return stack.EndFrame(actions);
  }
  void Press(int code) { keyDown[code] = keysHeld[code] = 1; }
  void Release(int code) { keyDown[code] = keysHeld[code] = 0; }

  uint8_t keyDown[256] = {};
  uint8_t keysHeld[256] = {};
  ActionInput actions{keyDown};
  ScreenStack stack;
};

using Calls = std::vector<std::string>;

TEST_F(ScreenStackTest, TheTopScreenRunsAndAnOverlayIsDrawnOverTheScreensBelow) {
  stack.Push(std::make_unique<LoggingScreen>("play", false));
  stack.Push(std::make_unique<LoggingScreen>("pause", true));
  EXPECT_FALSE(Frame());
  EXPECT_EQ(calls, (Calls{"pause:input", "pause:update", "play:draw", "pause:draw"}));
  calls.clear();
  stack.Push(std::make_unique<LoggingScreen>("editor", false));
  Frame();
  EXPECT_EQ(calls, (Calls{"editor:input", "editor:update", "editor:draw"}));
}

// F4 opens the editor at once: the editor takes the frame's input and draws it. F4 held on
// (and repeated) does not close the editor again until it is let go and pressed anew.
TEST_F(ScreenStackTest, AKeyThatOpensAScreenDoesNotActOnItUntilReleased) {
  auto closesOnF4 = [](ActionInput& input) {
    return input.Take(Action::Editor) ? ScreenChange::Pop(true) : ScreenChange::Stay();
  };
  auto opensOnF4 = [closesOnF4](ActionInput& input) {
    if (!input.Take(Action::Editor)) return ScreenChange::Stay();
    return ScreenChange::Push(std::make_unique<LoggingScreen>("editor", false, closesOnF4), true);
  };
  stack.Push(std::make_unique<LoggingScreen>("play", false, opensOnF4));
  Press(VirtualKey::F1 + 3);
  Frame();
  EXPECT_EQ(calls, (Calls{"play:input", "editor:input", "editor:update", "editor:draw"}));
  for (int frame = 0; frame < 3; ++frame) {
    keyDown[VirtualKey::F1 + 3] = 1;  // the key's auto-repeat
    Frame();
    EXPECT_STREQ(stack.Top()->Name(), "editor") << frame;
  }
  Release(VirtualKey::F1 + 3);
  Frame();
  Press(VirtualKey::F1 + 3);
  calls.clear();
  Frame();
  EXPECT_EQ(calls,
            (Calls{"editor:input", "play:revealed", "play:input", "play:update", "play:draw"}));
}

TEST_F(ScreenStackTest, AChangeForTheEndOfTheFrameLetsThisFrameFinish) {
  auto* play = new LoggingScreen("play", false);
  stack.Push(std::unique_ptr<Screen>(play));
  auto* test = new LoggingScreen("test", false);
  stack.Push(std::unique_ptr<Screen>(test));
  test->next = ScreenChange::Pop(false);  // asked during its frame, as an exit reached is
  EXPECT_FALSE(Frame());
  EXPECT_EQ(calls, (Calls{"test:input", "test:update", "test:draw", "play:revealed"}));
  EXPECT_EQ(stack.Top(), play);
}

TEST_F(ScreenStackTest, QuitComesAfterTheFrameIsDrawn) {
  auto quitsOnBack = [](ActionInput& input) {
    return input.Take(Action::Back) ? ScreenChange::Quit() : ScreenChange::Stay();
  };
  stack.Push(std::make_unique<LoggingScreen>("play", false, quitsOnBack));
  EXPECT_FALSE(Frame());
  Press(VirtualKey::Escape);
  calls.clear();
  EXPECT_TRUE(Frame());
  EXPECT_EQ(calls, (Calls{"play:input", "play:update", "play:draw"}));
}

TEST_F(ScreenStackTest, PoppingTheLastScreenEndsTheGame) {
  auto* only = new LoggingScreen("title", false);
  stack.Push(std::unique_ptr<Screen>(only));
  only->next = ScreenChange::Pop(false);
  EXPECT_TRUE(Frame());
  EXPECT_TRUE(stack.Empty());
}

}  // namespace
