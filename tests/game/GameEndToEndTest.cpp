// The real game in a real window: started in a copy of the run directory under the test's own
// X server with Mesa's software renderer, played from the keyboard through xdotool, and checked
// through its screenshots and its log.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/GameProcess.h"

namespace {

const std::string kGame = GRAVLOX_GAME_PATH;
const std::string kRunDirectory = GRAVLOX_RUN_DIRECTORY;

// Regions of a screenshot, in pixels from the top left.
struct Region {
  int left, top, right, bottom;
};
constexpr Region kHudCaveLine = {470, 4, 1000, 26};  // "CAVE A/1  TIME=..."
constexpr Region kHudTop = {0, 0, 1024, 28};         // the HUD's line
// Camera centre and hero position, right of the top-left cell, where the pointer rests.
constexpr Region kDebugCameraLine = {70, 37, 372, 47};
constexpr Region kDebugArea = {0, 22, 1024, 92};
constexpr Region kCaveArea = {0, 100, 1024, 768};
constexpr Region kMuteMark = {0, 14, 70, 28};  // "MUTED", under the frame rate

int Differing(const Picture& a, const Picture& b, Region r) {
  return a.DifferingPixels(b, r.left, r.top, r.right, r.bottom);
}

bool HaveGameData() {
  return std::filesystem::exists(kRunDirectory + "/mini_font.png") &&
         std::filesystem::exists(kRunDirectory + "/boulder_my2.png") &&
         std::filesystem::exists(kRunDirectory + "/gravlox1_real.cav");
}

// "<!>" lines of the log that a healthy run may write: none of the game's own.
std::vector<std::string> FailureLines(const std::string& log) {
  std::vector<std::string> failures;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("<!>") != std::string::npos) failures.push_back(line);
  }
  return failures;
}

class GameEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveGameData()) GTEST_SKIP() << "the game data is not generated in " << kRunDirectory;
  }

  // Starts the game and waits for its window; false (with a failure) when it does not come.
  void StartGame(const std::vector<std::string>& omitted = {}) {
    ASSERT_TRUE(game.Start(kGame, kRunDirectory, omitted));
    ASSERT_TRUE(game.WaitForLogLine("Entering main loop..", 60000)) << game.Log();
    ASSERT_TRUE(game.FindAndFocusWindow());
  }

  Picture Shot() {
    Picture picture;
    std::string path = game.Screenshot();
    EXPECT_FALSE(path.empty()) << "no screenshot came";
    if (!path.empty()) {
      EXPECT_TRUE(picture.Load(path));
    }
    return picture;
  }

  // Screenshots until the camera line of the debug overlay stands still (the hero is born and
  // the camera has reached it).
  Picture SettledShot() {
    Picture previous = Shot();
    for (int tries = 0; tries < 20; ++tries) {
      SleepMs(400);
      Picture next = Shot();
      if (Differing(previous, next, kDebugCameraLine) == 0) return next;
      previous = next;
    }
    ADD_FAILURE() << "the camera never came to rest";
    return previous;
  }

  void QuitAndCheckTheLog(bool expectCleanLog) {
    game.Key("Escape");
    EXPECT_EQ(game.WaitForExit(30000), 0);
    std::string log = game.Log();
    EXPECT_NE(log.find("Exiting..."), std::string::npos) << log;
    if (expectCleanLog) {
      std::vector<std::string> failures = FailureLines(log);
      EXPECT_TRUE(failures.empty()) << failures.front();
    }
  }

  GameProcess game;
};

// 16-bit samples of the disk audio driver's file beyond a whisper (1/64 of full scale).
int AudibleSamples(const std::string& raw) {
  int count = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    const int16_t sample =
        static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | static_cast<uint8_t>(raw[i + 1]) << 8);
    if (sample > 512 || sample < -512) ++count;
  }
  return count;
}

TEST_F(GameEndToEnd, PlaysFromTheKeyboard) {
  // What the speakers would play goes into a file, through SDL's disk driver.
  game.environment = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "speakers.raw"}};
  StartGame();
  ASSERT_FALSE(HasFailure());

  // The first screenshot is a real picture of the cave with the HUD's text over it.
  Picture first = Shot();
  ASSERT_EQ(first.width, 1024u);
  EXPECT_TRUE(std::filesystem::exists(game.Folder() + "/screen000.png"));
  EXPECT_GT(first.BrightPixels(kHudTop.left, kHudTop.top, kHudTop.right, kHudTop.bottom), 300);
  EXPECT_GT(first.DistinctColours(kCaveArea.left, kCaveArea.top, kCaveArea.right, kCaveArea.bottom),
            40);
  EXPECT_GT(first.BrightPixels(kCaveArea.left, kCaveArea.top, kCaveArea.right, kCaveArea.bottom),
            20000);

  // The debug overlay comes on with the backquote key.
  game.Key("grave");
  Picture settled = SettledShot();
  EXPECT_GT(Differing(first, settled, kDebugArea), 500);

  // The arrow keys move the hero: the hero's position in the overlay changes.
  Picture moved = settled;
  for (const char* key : {"Right", "Left", "Down", "Up"}) {
    game.Hold(key, 700);
    moved = SettledShot();
    if (Differing(settled, moved, kDebugCameraLine) > 0) break;
  }
  EXPECT_GT(Differing(settled, moved, kDebugCameraLine), 0) << "the hero did not move";

  // R restarts the cave: the hero is back at the entrance.
  game.Key("r");
  SleepMs(600);
  Picture restarted = Shot();
  EXPECT_GT(Differing(moved, restarted, kDebugCameraLine), 0);

  // S, Return and Z each start another cave, which the HUD's cave line shows.
  Picture before = restarted;
  for (const char* key : {"s", "Return", "z"}) {
    game.Key(key);
    SleepMs(600);
    Picture after = Shot();
    EXPECT_GT(Differing(before, after, kHudCaveLine), 30) << "key " << key;
    before = after;
  }

  // The overlay goes off again.
  game.Key("grave");
  SleepMs(400);
  Picture plain = Shot();
  EXPECT_GT(Differing(before, plain, kDebugArea), 500);

  // Alt+Enter switches to full screen; the game runs on.
  game.Key("alt+Return");
  SleepMs(1500);
  EXPECT_TRUE(game.Running());
  EXPECT_NE(game.Log().find("Trying to switch fullscreen on window 1"), std::string::npos);
  game.FindAndFocusWindow();

  QuitAndCheckTheLog(true);
  EXPECT_NE(game.Log().find("SOUND: driver disk, 44100 Hz, S16LSB, 2 channels, buffer "),
            std::string::npos);
  // The hero's birth, his digging and what fell were heard.
  const std::string speakers = game.ReadFile("speakers.raw");
  EXPECT_GT(speakers.size(), 44100u * 4);
  EXPECT_GT(AudibleSamples(speakers), 4410) << "the session was silent";
}

TEST_F(GameEndToEnd, WithAnUnknownAudioDriverPlaysOnInSilence) {
  game.environment = {{"SDL_AUDIODRIVER", "no-such-driver"}};
  StartGame();
  ASSERT_FALSE(HasFailure());
  const std::string log = game.Log();
  EXPECT_NE(log.find("<#> "), std::string::npos);
  EXPECT_NE(log.find("SOUND: no sound device ("), std::string::npos) << log;
  game.Key("Right Down s");
  SleepMs(800);
  EXPECT_TRUE(game.Running());
  // The M key marks the sound as muted in the HUD, and takes the mark away again.
  Picture before = Shot();
  game.Key("m");
  SleepMs(300);
  Picture muted = Shot();
  game.Key("m");
  SleepMs(300);
  Picture unmuted = Shot();
  EXPECT_GT(Differing(before, muted, kMuteMark), 20);
  EXPECT_GT(Differing(muted, unmuted, kMuteMark), 20);
  QuitAndCheckTheLog(true);
}

// F11 and Escape pressed at once reach the same frame: the screenshot is still saved, before
// the game quits.
TEST_F(GameEndToEnd, ScreenshotAndQuitInOneFrameStillSavesTheScreenshot) {
  StartGame();
  ASSERT_FALSE(HasFailure());
  SleepMs(500);
  game.Hold("--delay 0 F11+Escape", 150);
  EXPECT_EQ(game.WaitForExit(30000), 0);
  const std::string log = game.Log();
  const size_t saved = log.find("Saved screen000.png Correctly!");
  EXPECT_NE(saved, std::string::npos) << log;
  EXPECT_LT(saved, log.find("Exiting..."));
  Picture shot;
  ASSERT_TRUE(shot.Load(game.Folder() + "/screen000.png"));
  EXPECT_GT(shot.BrightPixels(kHudTop.left, kHudTop.top, kHudTop.right, kHudTop.bottom), 300);
}

TEST_F(GameEndToEnd, RunsWithATextureMissing) {
  StartGame({"Jewel_rainbow_256-col.png"});
  ASSERT_FALSE(HasFailure());
  Picture picture = Shot();
  EXPECT_GT(picture.BrightPixels(kHudTop.left, kHudTop.top, kHudTop.right, kHudTop.bottom), 300);
  EXPECT_NE(game.Log().find("Jewel_rainbow_256-col.png"), std::string::npos);
  QuitAndCheckTheLog(false);
}

TEST_F(GameEndToEnd, RunsWithoutACaveSetAndStillDrawsTheHud) {
  StartGame({"gravlox1_real.cav"});
  ASSERT_FALSE(HasFailure());
  SleepMs(500);
  Picture picture = Shot();
  EXPECT_GT(picture.BrightPixels(kHudTop.left, kHudTop.top, kHudTop.right, kHudTop.bottom), 300);
  game.Key("s Return z Insert");  // keys that start caves or touch cells find nothing to do
  SleepMs(500);
  EXPECT_TRUE(game.Running());
  QuitAndCheckTheLog(true);
}

TEST(GameStartFailure, MissingFontOrSpritesEndStartUpAndTellTheTerminal) {
  if (!HaveGameData()) GTEST_SKIP() << "the game data is not generated in " << kRunDirectory;
  for (const char* missing : {"mini_font.png", "boulder_my2.png"}) {
    GameProcess game;
    ASSERT_TRUE(game.Start(kGame, kRunDirectory, {missing}));
    EXPECT_EQ(game.WaitForExit(60000), 0) << missing;
    std::string log = game.Log();
    EXPECT_NE(log.find("OpenGL Initiation Failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("Entering main loop.."), std::string::npos) << missing;
    std::string errors = game.Errors();
    EXPECT_NE(errors.find(missing), std::string::npos) << errors;
    EXPECT_NE(errors.find("Error Log.txt"), std::string::npos) << errors;
  }
}

TEST(GameStartFailure, WithoutADisplayTheTerminalLearnsWhy) {
  if (!HaveGameData()) GTEST_SKIP() << "the game data is not generated in " << kRunDirectory;
  GameProcess game;
  ASSERT_TRUE(game.Start(kGame, kRunDirectory, {}, false));
  EXPECT_EQ(game.WaitForExit(60000), 0);
  std::string log = game.Log();
  EXPECT_NE(log.find("OpenGL Initiation Failed"), std::string::npos) << log;
  EXPECT_EQ(log.find("Entering main loop.."), std::string::npos);
  std::string errors = game.Errors();
  EXPECT_NE(errors.find("window"), std::string::npos) << errors;
  EXPECT_NE(errors.find(game.Folder() + "/Error Log.txt"), std::string::npos) << errors;
}

}  // namespace
