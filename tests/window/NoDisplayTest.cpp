// The window on a machine without a display: creation fails with its log lines and no crash.
// A program of its own, so no earlier window has started SDL's video.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window/GlWindow.h"
#include "tests/support/LogCapture.h"

TEST(GlWindowWithoutDisplay, CreationFailsCleanly) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  LogCapture log;
  GlWindow& window = GlWindow::Instance();
  EXPECT_FALSE(window.Create("Gravlox", 640, 480, 8, 8, 8, 8, 32, 8, false, 1));
  const std::vector<std::string> expected = {
      "! Unable to register window class", "! Initialized Failed!", "! Unable to unregister class"};
  EXPECT_EQ(log.Only(expected), expected);
  EXPECT_EQ(log.CountStartingWith("- Window Created!"), 0);
  EXPECT_EQ(window.window, nullptr);
  EXPECT_EQ(window.renderingContext, nullptr);
}
