// The installed launcher on the test's X server: it makes the player's folder under the data
// home, starts the game there, and the game quits on Escape. A second start, from a newer
// install elsewhere, keeps the player's edited gx.cfg, screenshots and own files, and points the
// data links at the new install.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/game/GameProcess.h"
#include "tests/game/TinyCaveSet.h"
#include "tests/install/InstallTree.h"
#include "tests/support/TestMounts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStartTimeoutMs = 60000;  // the sanitizer build starts slowly

// Sets an environment variable for the test's lifetime (nullptr: unset), then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* variable, const char* value) : name(variable) {
    if (const char* old = std::getenv(variable)) previous = old;
    Set(value);
  }
  ~ScopedEnv() { Set(previous ? previous->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  const char* name;
  std::optional<std::string> previous;
};

bool WaitForText(const fs::path& file, const std::string& text, int timeoutMs) {
  for (int waited = 0;; waited += 100) {
    if (ReadFile(file).find(text) != std::string::npos) return true;
    if (waited >= timeoutMs) return false;
    SleepMs(100);
  }
}

class LauncherTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(GRAVLOX_RUN_DIRECTORY) / "gx.cfg")) {
      GTEST_SKIP() << "the game data is not generated";
    }
    std::string output;
    ASSERT_TRUE(InstallBuildInto(firstPrefix.Path(), &output)) << output;
    ASSERT_TRUE(InstallBuildInto(secondPrefix.Path(), &output)) << output;
  }

  // Runs the launcher of `prefix` until the game's main loop runs, then presses Escape and
  // expects the game to end by itself.
  void PlayAndQuit(const ScratchFolder& prefix, const fs::path& work) {
    std::error_code ignored;
    fs::remove(work / "Error Log.txt", ignored);  // the game writes it afresh
    GameProcess game;
    ASSERT_TRUE(game.Start((fs::path(prefix.Path()) / "bin/gravlox").string(), empty.Path()));
    ASSERT_TRUE(WaitForText(work / "Error Log.txt", "Entering main loop..", kStartTimeoutMs))
        << ReadFile(fs::path(game.Folder()) / "stderr.txt") << ReadFile(work / "Error Log.txt");
    ASSERT_TRUE(game.FindAndFocusWindow());
    EXPECT_EQ(game.QuitWithEscape(), 0) << "the game did not quit on Escape";
    EXPECT_TRUE(WaitForText(work / "Error Log.txt", "Exiting...", 0));
  }

  // Every installed data file but gx.cfg is linked into `work` from `prefix`.
  void ExpectDataLinkedFrom(const ScratchFolder& prefix, const fs::path& work) {
    const fs::path data = fs::path(prefix.Path()) / "share/gravlox";
    int linked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
      const std::string name = entry.path().filename().string();
      if (name == "gx.cfg" || name == kOwnFile) continue;
      EXPECT_TRUE(fs::is_symlink(work / name)) << name;
      EXPECT_EQ(fs::read_symlink(work / name), entry.path()) << name;
      ++linked;
    }
    EXPECT_GT(linked, 10);
  }

  static constexpr const char* kOwnFile = "mini_font.png";  // the player's own copy, below
  ScratchFolder firstPrefix, secondPrefix, empty, home;
};

TEST_F(LauncherTest, FirstStartMakesThePlayersFolderAndLaterStartsKeepTheirFiles) {
  // First start: XDG_DATA_HOME is relative, so not valid; the folder goes under HOME.
  const fs::path dataHome = fs::path(home.Path()) / ".local/share";
  const fs::path work = dataHome / "gravlox";
  {
    ScopedEnv homeVariable("HOME", home.Path().c_str());
    ScopedEnv dataHomeVariable("XDG_DATA_HOME", "relative/data");
    PlayAndQuit(firstPrefix, work);
  }
  if (HasFatalFailure()) return;
  const fs::path firstData = fs::path(firstPrefix.Path()) / "share/gravlox";
  ASSERT_TRUE(fs::is_regular_file(work / "gx.cfg"));
  EXPECT_FALSE(fs::is_symlink(work / "gx.cfg"));
  EXPECT_EQ(ReadFile(work / "gx.cfg"), ReadFile(firstData / "gx.cfg"));
  EXPECT_TRUE(fs::is_regular_file(work / "Error Log.txt"));
  EXPECT_FALSE(fs::is_symlink(work / "Error Log.txt"));
  ExpectDataLinkedFrom(firstPrefix, work);

  // The player edits the settings, keeps a screenshot, has a font file of their own; a link of a
  // file the old install has dropped is left behind, another link got lost.
  std::string settings = ReadFile(work / "gx.cfg");
  const std::string size = "resolution = 1024x768";
  ASSERT_NE(settings.find(size), std::string::npos);
  settings.replace(settings.find(size), size.size(), "resolution = 800x600");
  std::ofstream(work / "gx.cfg", std::ios::binary) << settings;
  std::ofstream(work / "screen000.png", std::ios::binary) << "the player's screenshot";
  fs::remove(work / kOwnFile);
  fs::copy_file(firstData / kOwnFile, work / kOwnFile);
  fs::create_symlink(firstData / "dropped_texture.png", work / "dropped_texture.png");
  fs::remove(work / "tunko4.obj");

  // Second start, from a newer install in another place, with XDG_DATA_HOME set.
  {
    ScopedEnv dataHomeVariable("XDG_DATA_HOME", dataHome.c_str());
    PlayAndQuit(secondPrefix, work);
  }
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadFile(work / "gx.cfg"), settings);
  EXPECT_NE(ReadFile(work / "Error Log.txt").find("Window Size: (800, 600)"), std::string::npos)
      << "the game did not read the player's gx.cfg";
  EXPECT_EQ(ReadFile(work / "screen000.png"), "the player's screenshot");
  EXPECT_FALSE(fs::is_symlink(work / kOwnFile));
  EXPECT_FALSE(fs::is_symlink(work / "dropped_texture.png"));
  EXPECT_TRUE(fs::is_symlink(work / "tunko4.obj"));
  ExpectDataLinkedFrom(secondPrefix, work);
}

// A player's gx.cfg from before the menus gets the installed file's `menu` and `hudScale` keys
// with their comments at its end, once: a later start, or a player who turns the menus off or
// removes the keys, keeps the file as it is.
TEST_F(LauncherTest, AddsTheMenuKeysOnceToAnOlderSettingsFile) {
  const fs::path work = fs::path(home.Path()) / "gravlox";
  fs::create_directories(work);
  const std::string older = "; mine\nresolution = 800x600 ; small\nsound = 0";
  std::ofstream(work / "gx.cfg", std::ios::binary) << older;
  ScopedEnv dataHomeVariable("XDG_DATA_HOME", home.Path().c_str());
  PlayAndQuit(firstPrefix, work);
  if (HasFatalFailure()) return;
  const std::string upgraded = ReadFile(work / "gx.cfg");
  ASSERT_EQ(upgraded.rfind(older + "\n\n", 0), 0u) << upgraded;
  const std::string added = upgraded.substr(older.size() + 2);
  EXPECT_NE(added.find("\nmenu = 1\n"), std::string::npos) << added;
  EXPECT_NE(added.find("\nhudScale = auto\n"), std::string::npos) << added;
  EXPECT_EQ(added.front(), ';') << "the comment above the keys comes with them";
  EXPECT_NE(ReadFile(work / "Error Log.txt").find("Window Size: (800, 600)"), std::string::npos);

  PlayAndQuit(firstPrefix, work);
  EXPECT_EQ(ReadFile(work / "gx.cfg"), upgraded) << "the keys were added twice";
  std::ofstream(work / "gx.cfg", std::ios::binary) << older;  // the player takes them out
  PlayAndQuit(firstPrefix, work);
  EXPECT_EQ(ReadFile(work / "gx.cfg"), older);
}

// A cave set named by a relative path is found from where the launcher was started, although
// the game runs in the player's folder.
TEST_F(LauncherTest, FindsARelativeCaveSetFromWhereItWasStarted) {
  ScratchFolder started;
  ASSERT_TRUE(WriteTinyCaveSet(started.Path() + "/mine.cav"));
  const fs::path work = fs::path(home.Path()) / "gravlox";
  ScopedEnv dataHomeVariable("XDG_DATA_HOME", home.Path().c_str());
  GameProcess game;
  game.arguments = {"--caves", "mine.cav"};
  ASSERT_TRUE(game.Start((fs::path(firstPrefix.Path()) / "bin/gravlox").string(), started.Path()));
  // The line comes before the window; the keys are read once the main loop runs.
  const std::string played = "Playing the cave set \"" + game.Folder() + "/mine.cav\"";
  ASSERT_TRUE(WaitForText(work / "Error Log.txt", "Entering main loop..", kStartTimeoutMs))
      << ReadFile(fs::path(game.Folder()) / "stderr.txt") << ReadFile(work / "Error Log.txt");
  EXPECT_TRUE(WaitForText(work / "Error Log.txt", played, 0)) << ReadFile(work / "Error Log.txt");
  ASSERT_TRUE(game.FindAndFocusWindow());
  EXPECT_EQ(game.QuitWithEscape(), 0);
}

// An empty name after --caves names no file: the game refuses it as it does when started
// without the launcher, rather than being handed the folder the launcher was started in.
TEST_F(LauncherTest, PassesAnEmptyCaveSetNameOnForTheGameToRefuse) {
  ScopedEnv dataHomeVariable("XDG_DATA_HOME", home.Path().c_str());
  GameProcess game;
  game.arguments = {"--caves", ""};
  ASSERT_TRUE(game.Start((fs::path(firstPrefix.Path()) / "bin/gravlox").string(), empty.Path()));
  EXPECT_EQ(game.WaitForExit(kStartTimeoutMs), 2);
  EXPECT_NE(ReadFile(fs::path(game.Folder()) / "stderr.txt").find("--caves needs a cave set file"),
            std::string::npos)
      << ReadFile(fs::path(game.Folder()) / "stderr.txt");
}

// A link in the player's folder that the launcher did not make stays, even pointing nowhere (a
// replays/ on a drive not mounted now); the game then says it cannot keep replays there.
TEST_F(LauncherTest, KeepsThePlayersOwnLinksEvenWhenTheyPointNowhere) {
  const fs::path work = fs::path(home.Path()) / "gravlox";
  fs::create_directories(work);
  fs::create_symlink("/media/unplugged/replays", work / "replays");
  fs::create_symlink("/media/unplugged/mine.cav", work / "mine.cav");
  ScopedEnv dataHomeVariable("XDG_DATA_HOME", home.Path().c_str());
  PlayAndQuit(firstPrefix, work);
  EXPECT_TRUE(fs::is_symlink(work / "replays"));
  EXPECT_EQ(fs::read_symlink(work / "replays"), "/media/unplugged/replays");
  EXPECT_TRUE(fs::is_symlink(work / "mine.cav"));
  ExpectDataLinkedFrom(firstPrefix, work);
}

// A player's folder on a read-only medium, its links made before: the game starts and quits
// cleanly, and standard error says why nothing is written.
TEST_F(LauncherTest, StartsTheGameFromAReadOnlyPlayersFolder) {
  const fs::path work = fs::path(home.Path()) / "gravlox";
  ScopedEnv dataHomeVariable("XDG_DATA_HOME", home.Path().c_str());
  PlayAndQuit(firstPrefix, work);
  if (HasFatalFailure()) return;
  const TestMount readOnly = TestMount::ReadOnly(work.string());
  if (!readOnly.Skipped().empty()) GTEST_SKIP() << readOnly.Skipped();
  GameProcess game;
  ASSERT_TRUE(game.Start((fs::path(firstPrefix.Path()) / "bin/gravlox").string(), empty.Path()));
  ASSERT_TRUE(game.FindAndFocusWindow()) << ReadFile(fs::path(game.Folder()) / "stderr.txt");
  EXPECT_EQ(game.QuitWithEscape(), 0);
  const std::string errors = ReadFile(fs::path(game.Folder()) / "stderr.txt");
  EXPECT_NE(errors.find("cannot be written: the game starts with the files it has"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("the log is not being written: read-only file system"), std::string::npos)
      << errors;
  ExpectDataLinkedFrom(firstPrefix, work);
}

}  // namespace
