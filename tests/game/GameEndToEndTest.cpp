// The real game in a real window: started in a copy of the run directory under the test's own
// X server with Mesa's software renderer, played from the keyboard through xdotool, and checked
// through its screenshots and its log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/GameProcess.h"
#include "tests/game/TinyCaveSet.h"
#include "tests/support/ScratchFolder.h"

namespace {

const std::string kGame = GRAVLOX_GAME_PATH;
const std::string kRunDirectory = GRAVLOX_RUN_DIRECTORY;
const std::string kTool = GRAVLOX_TOOL_PATH;
const std::string kCaveSources = GRAVLOX_CAVE_SOURCES;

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
constexpr Region kEditorPalette = {0, 32, 140, 460};  // the editor's kinds and elements
// The middle of the editor's palette rows at 1024x768: the kinds, then the elements.
int Kind(int row) {
  return 62 + row * 172 / 10;
}
int Element(int row) {
  return 216 + row * 172 / 10;
}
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

// A private copy of the run directory, for a test that changes one of its files.
void CopyRunDirectoryInto(const ScratchFolder& run) {
  for (const auto& entry : std::filesystem::directory_iterator(kRunDirectory)) {
    if (entry.is_regular_file()) {
      std::filesystem::copy_file(entry.path(), run.Path() + "/" + entry.path().filename().string());
    }
  }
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
    EXPECT_EQ(game.QuitWithEscape(), 0);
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

// A boulder model that gives no triangles: the log says which file and why, and the boulders
// are drawn as their sprites instead of vanishing.
TEST_F(GameEndToEnd, ABoulderModelWithoutTrianglesLeavesTheBouldersAsSprites) {
  ScratchFolder run;
  CopyRunDirectoryInto(run);
  Picture models;
  {
    GameProcess withModels;
    ASSERT_TRUE(withModels.Start(kGame, run.Path()));
    ASSERT_TRUE(withModels.WaitForLogLine("Entering main loop..", 60000)) << withModels.Log();
    ASSERT_TRUE(withModels.FindAndFocusWindow());
    SleepMs(500);
    ASSERT_TRUE(models.Load(withModels.Screenshot()));
    EXPECT_EQ(withModels.QuitWithEscape(), 0);
  }
  std::ofstream(run.Path() + "/boulder_low.obj", std::ios::binary) << "\x01\x02 garbage\n";
  ASSERT_TRUE(game.Start(kGame, run.Path()));
  ASSERT_TRUE(game.WaitForLogLine("Entering main loop..", 60000)) << game.Log();
  ASSERT_TRUE(game.FindAndFocusWindow());
  EXPECT_NE(game.Log().find("Obj file boulder_low.obj gives no triangles: it holds no face (f) "
                            "lines, so it is cut short or not an OBJ model"),
            std::string::npos)
      << game.Log();
  SleepMs(500);
  Picture sprites = Shot();
  // The same cave, the boulders flat instead of modelled: different pixels where they lie, but
  // no more than the boulders cover (vanished boulders would leave black holes as large).
  const int differing = models.DifferingPixels(sprites, 0, 60, models.width, models.height);
  EXPECT_GT(differing, 500);
  EXPECT_GT(sprites.DistinctColours(0, 60, sprites.width, sprites.height), 40);
  QuitAndCheckTheLog(false);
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
  QuitAndCheckTheLog(false);
  const std::string said =
      "the cave set \"gravlox1_real.cav\" named in gx.cfg cannot be played (does not exist)";
  EXPECT_NE(game.Log().find(said), std::string::npos) << game.Log();
  EXPECT_NE(game.Errors().find("gravlox: " + said + "\n"), std::string::npos) << game.Errors();
}

// A set in gx.cfg that is missing, damaged or named too long for the setting: one line on
// standard error and in the log, and the game plays its own set, not an empty black cave.
TEST_F(GameEndToEnd, ASetInGxCfgThatCannotBePlayedGivesWayToTheGamesOwn) {
  ScratchFolder run;
  CopyRunDirectoryInto(run);
  std::ofstream(run.Path() + "/damaged.cav", std::ios::binary) << "B2 not a whole set";
  struct Case {
    std::string name;
    std::string problem;
  };
  const Case cases[] = {{"missing.cav", "does not exist"},
                        {"damaged.cav", "not a B1 or B2 cave set"},
                        {std::string(90, 'n') + ".cav", "its name is longer than 79 characters"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    std::ofstream(run.Path() + "/gx.cfg", std::ios::app) << "caveset = " << c.name << "\n";
    GameProcess played;
    ASSERT_TRUE(played.Start(kGame, run.Path()));
    ASSERT_TRUE(played.WaitForLogLine("Entering main loop..", 60000)) << played.Log();
    ASSERT_TRUE(played.FindAndFocusWindow());
    const std::string line = "the cave set \"" + c.name.substr(0, 79) +
                             "\" named in gx.cfg cannot be played (" + c.problem +
                             "); playing \"gravlox1_real.cav\"";
    EXPECT_NE(played.Errors().find("gravlox: " + line + "\n"), std::string::npos)
        << played.Errors();
    const std::vector<std::string> failures = FailureLines(played.Log());
    ASSERT_EQ(failures.size(), 1u) << played.Log();
    EXPECT_NE(failures[0].find(line), std::string::npos) << failures[0];
    SleepMs(500);
    Picture picture;
    ASSERT_TRUE(picture.Load(played.Screenshot()));
    // Cave A of the game's own set: its walls, earth and boulders, and the HUD's notice.
    EXPECT_GT(picture.DistinctColours(0, 60, picture.width, picture.height), 40);
    EXPECT_EQ(played.QuitWithEscape(), 0);
  }
}

// --caves with a good set plays it; a missing or damaged one, or a name that is no file (a
// folder, a FIFO, an endless device, a dangling link, a file past the set's limit), gives one
// line on standard error and in the log, and the game plays gx.cfg's set without waiting.
TEST_F(GameEndToEnd, PlaysTheCaveSetNamedOnTheCommandLine) {
  ScratchFolder sets;
  const std::string good = sets.Path() + "/good.cav";
  const std::string damaged = sets.Path() + "/damaged.cav";
  ASSERT_TRUE(WriteTinyCaveSet(good));
  std::vector<uint8_t> cut = TinyCaveSet();
  cut.resize(cut.size() - 239 + 33);  // cave T's entrance runs past the end of the file
  std::ofstream(damaged, std::ios::binary)
      .write(reinterpret_cast<const char*>(cut.data()), static_cast<std::streamsize>(cut.size()));
  struct Case {
    std::string path;
    std::string problem;  // empty: the set is played
  };
  const std::string fifo = sets.Path() + "/fifo.cav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink("/media/unplugged/x.cav", sets.Path() + "/dangling.cav");
  std::ofstream(sets.Path() + "/huge.cav").close();
  std::filesystem::resize_file(sets.Path() + "/huge.cav", (16u << 20) + 1);
  const Case cases[] = {{good, ""},
                        {sets.Path() + "/missing.cav", "does not exist"},
                        {damaged, "cave T is damaged"},
                        {sets.Path(), "is a folder, not a file"},
                        {fifo, "is a FIFO, not a file"},
                        {"/dev/zero", "is a device, not a file"},
                        {sets.Path() + "/dangling.cav",
                         "is a link to \"/media/unplugged/x.cav\", which does not exist"},
                        {sets.Path() + "/huge.cav", "is longer than 16 MB, not read"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameProcess run;
    run.arguments = {"--caves", c.path};
    ASSERT_TRUE(run.Start(kGame, kRunDirectory));
    ASSERT_TRUE(run.WaitForLogLine("Entering main loop..", 60000)) << run.Log();
    const std::string log = run.Log();
    // The game's own lines (a machine without a sound card adds the sound library's).
    std::string errors;
    std::istringstream errorLines(run.Errors());
    for (std::string line; std::getline(errorLines, line);) {
      if (line.rfind("gravlox: ", 0) == 0) errors += line + "\n";
    }
    if (c.problem.empty()) {
      EXPECT_NE(log.find("Playing the cave set \"" + c.path + "\""), std::string::npos) << log;
      EXPECT_EQ(errors, "");
    } else {
      const std::string line = "the cave set \"" + c.path + "\" cannot be played (" + c.problem +
                               "); playing \"gravlox1_real.cav\"";
      EXPECT_EQ(errors, "gravlox: " + line + "\n");
      EXPECT_NE(log.find(line), std::string::npos) << log;
    }
    ASSERT_TRUE(run.FindAndFocusWindow());
    EXPECT_EQ(run.QuitWithEscape(), 0);
  }
}

// The editor as a player uses it: F4 opens it, the mouse places a rectangle and a line, Ctrl+S
// saves, and the saved source, built with the game's other sources by cave-build, gives the
// very set the game now plays. Escape closes the editor without quitting; quitting with an edit
// not saved keeps it in a source of its own.
TEST_F(GameEndToEnd, EditsACaveWithTheMouseAndSavesIt) {
  StartGame();
  ASSERT_FALSE(HasFailure());
  Picture game_view = Shot();
  game.Key("F4");
  SleepMs(800);
  Picture editor = Shot();
  EXPECT_GT(Differing(game_view, editor, kEditorPalette), 2000) << "the editor did not open";
  // The palette's rows at 1024x768, about 17 pixels apart: the kinds from y 62 (rect the third),
  // the elements from y 216 (boulder the eighth, brick the third). The cave lies between
  // x 146 and 715, y 40 and 350, the record's fields under it.
  game.Click(40, Kind(2));
  game.Click(40, Element(7));
  game.Drag(300, 150, 420, 250);
  game.Click(40, Kind(1));  // line
  game.Click(40, Element(2));
  game.Drag(450, 300, 650, 300);
  game.Key("ctrl+s");
  SleepMs(800);
  ASSERT_TRUE(game.WaitForLogLine("Saved cave A to", 10000)) << game.Log();
  const std::string folder = game.Folder() + "/caves/gravlox1_real";
  std::ifstream sourceFile(folder + "/A.cave");
  std::stringstream source;
  source << sourceFile.rdbuf();
  EXPECT_NE(source.str().find("rect boulder at"), std::string::npos) << source.str();
  EXPECT_NE(source.str().find("line brick at"), std::string::npos) << source.str();

  ScratchFolder sources;
  for (const auto& entry : std::filesystem::directory_iterator(kCaveSources)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".cave" && name[0] != 'A') {
      std::filesystem::copy_file(entry.path(), sources.Path() + "/" + name);
    }
  }
  std::filesystem::copy_file(folder + "/A.cave", sources.Path() + "/A.cave");
  const std::string built = sources.Path() + "/built.cav";
  ASSERT_EQ(
      std::system((kTool + " cave-build " + sources.Path() + " " + built + " >/dev/null").c_str()),
      0);
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes(built), bytes(folder + "/my-caves.cav"));
  EXPECT_NE(bytes(built), bytes(game.Folder() + "/gravlox1_real.cav"));

  // P plays the edited cave on its own set file; Escape returns to the editor.
  game.Key("p");
  ASSERT_TRUE(game.WaitForLogLine("Test play of cave A level 1 on \"caves/test-", 10000));
  SleepMs(600);
  Picture testPlay = Shot();
  EXPECT_GT(Differing(editor, testPlay, kEditorPalette), 2000) << "no test play";
  const std::string log = game.Log();
  const size_t named = log.find("caves/test-");
  const std::string testSet = log.substr(named, log.find('"', named) - named);
  EXPECT_EQ(testSet.size(), std::string("caves/test-.cav").size() + 64) << testSet;
  EXPECT_EQ(bytes(game.Folder() + "/" + testSet), bytes(folder + "/my-caves.cav"));
  game.Hold("Right", 700);  // a test play without a move would leave no replay
  game.Key("Escape");
  SleepMs(600);
  EXPECT_TRUE(game.Running());
  Picture back = Shot();
  EXPECT_GT(Differing(testPlay, back, kEditorPalette), 2000) << "not back in the editor";
  EXPECT_GT(back.BrightPixels(kEditorPalette.left, kEditorPalette.top, kEditorPalette.right,
                              kEditorPalette.bottom),
            1000);
  // The test's replay is kept as a test, naming the set file it played.
  int testReplays = 0;
  for (const auto& entry : std::filesystem::directory_iterator(game.Folder() + "/replays")) {
    std::ifstream replayFile(entry.path());
    std::stringstream replay;
    replay << replayFile.rdbuf();
    if (replay.str().find("\nkind test\n") == std::string::npos) continue;
    ++testReplays;
    EXPECT_NE(replay.str().find("set " + testSet.substr(std::string("caves/").size()) + " "),
              std::string::npos)
        << replay.str();
    // replay-check finds the set the test played and the replay checks out on it.
    EXPECT_EQ(
        std::system((kTool + " replay-check '" + entry.path().string() + "' >/dev/null").c_str()),
        0);
  }
  EXPECT_EQ(testReplays, 1);

  // One more edit, not saved; Escape closes the editor and the game runs on.
  game.Click(40, Kind(0));  // point
  game.Click(500, 200);
  game.Key("Escape");
  SleepMs(600);
  EXPECT_TRUE(game.Running());
  Picture closed = Shot();
  EXPECT_GT(Differing(editor, closed, kEditorPalette), 2000) << "the editor did not close";
  QuitAndCheckTheLog(true);
  EXPECT_TRUE(std::filesystem::exists(folder + "/A.unsaved.cave"));
  EXPECT_NE(game.Log().find("Unsaved edits of cave A written to \"caves/gravlox1_real/"
                            "A.unsaved.cave\""),
            std::string::npos);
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
