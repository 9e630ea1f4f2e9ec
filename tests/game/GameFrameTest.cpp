// The game's own frames run in this process, on the test's X server, in a copy of the run
// directory: what a key does within the frame it is pressed in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/AppClock.h"
#include "app/GameApp.h"
#include "platform/input/VirtualKeys.h"
#include "platform/window/GlWindow.h"
#include "tests/game/GameProcess.h"
#include "tests/window/KeepVideo.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRunDirectory = GRAVLOX_RUN_DIRECTORY;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kWidth = 800, kHeight = 600;

class GameFrames : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists(kRunDirectory / "gravlox1_real.cav")) return;
    KeepVideoUp();  // past the game's shutdown, so the leak checker can still name Mesa's
    previousFolder = fs::current_path();
    folder = fs::temp_directory_path() / ("gx-game-frames-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(kRunDirectory)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    std::ofstream(folder / "gx.cfg", std::ios::app)
        << "\nresolution=" << kWidth << "x" << kHeight << "\nvsync=0\nmenu=0\n";
    fs::current_path(folder);
    game = std::make_unique<Game>();
    started = game->Start();
  }
  static void TearDownTestSuite() {
    if (folder.empty()) return;
    if (started) game->ShutDown();
    game.reset();
    fs::current_path(previousFolder);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void SetUp() override {
    if (folder.empty()) GTEST_SKIP() << "the game data is not generated in " << kRunDirectory;
    ASSERT_TRUE(started) << "the game did not start";
  }

  // One frame with these keys pressed since the last.
  static void Frame(std::initializer_list<int> keys = {}) {
    GlWindow& window = GlWindow::Instance();
    window.PumpMessages();
    for (int key : keys) window.keyDown[key] = 1;
    game->Frame(AppClock::Elapsed(), kFrameMs);
  }
  static Picture Shot(const char* name) {
    Picture picture;
    EXPECT_TRUE(picture.Load((folder / name).string())) << name;
    return picture;
  }

  static inline fs::path folder, previousFolder;
  static inline bool started = false;
  static inline std::unique_ptr<Game> game;
};

// Insert turns the cave into jewels in the frame F11 is pressed in, and R restarts the cave in
// the next: the screenshot shows the jewels, not the restarted cave.
TEST_F(GameFrames, ScreenshotIsOfTheFrameItsKeyWasPressedIn) {
  for (int frame = 0; frame < 30; ++frame) Frame();
  Frame({VirtualKey::Insert, VirtualKey::F11});
  Frame({VirtualKey::Letter('R')});
  Frame({VirtualKey::F11});
  Frame();
  const Picture jewels = Shot("screen000.png"), restarted = Shot("screen001.png");
  ASSERT_EQ(jewels.width, static_cast<unsigned>(kWidth));
  // Below the HUD's line, most cells changed from earth to jewels.
  EXPECT_GT(jewels.DifferingPixels(restarted, 0, 40, kWidth, kHeight), kWidth * kHeight / 5);
}

// F4 opens the editor in the frame it is pressed in; held down, with its auto-repeat setting the
// key again, it does not close the editor until it is let go. Escape then closes the editor and
// does not also quit the game from the play it returns to.
TEST_F(GameFrames, AKeyThatOpensTheEditorIsUsedUpUntilReleased) {
  GlWindow& window = GlWindow::Instance();
  const int f4 = VirtualKey::F1 + 3;
  window.keyboardDown[f4] = 1;
  Frame({f4});
  EXPECT_STREQ(game->Screens().Top()->Name(), "Editor");
  for (int frame = 0; frame < 5; ++frame) Frame({f4});
  EXPECT_STREQ(game->Screens().Top()->Name(), "Editor");
  window.keyboardDown[f4] = 0;
  Frame();
  Frame({VirtualKey::Escape});
  EXPECT_STRNE(game->Screens().Top()->Name(), "Editor");
  EXPECT_TRUE(window.PumpMessages()) << "Escape also quit the game";
  Frame({f4});
  EXPECT_STREQ(game->Screens().Top()->Name(), "Editor") << "F4, let go, acts again";
  Frame({f4});
  EXPECT_STRNE(game->Screens().Top()->Name(), "Editor");
}

}  // namespace
