// Replays, records and watching in the real game: played from the keyboard under the test's
// own X server, every attempt leaves a replay that gravlox-tool replay-check accepts, D on
// cave A/1 plays its stored solution to the exit, and a garbage records.txt is moved aside.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/GameProcess.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

const std::string kGame = GRAVLOX_GAME_PATH;
const std::string kRunDirectory = GRAVLOX_RUN_DIRECTORY;
const std::string kTool = GRAVLOX_TOOL_PATH;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<fs::path> ReplayFiles(const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(folder) / "replays", error)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

CommandRun Check(const fs::path& replay) {
  return RunCommand("'" + kTool + "' replay-check '" + replay.string() + "' 2>&1");
}

class ReplayEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kRunDirectory + "/gravlox1_real.cav") ||
        !fs::exists(kRunDirectory + "/solutions.txt")) {
      GTEST_SKIP() << "the game data is not generated in " << kRunDirectory;
    }
  }

  void StartGame(const std::string& runDirectory = kRunDirectory) {
    ASSERT_TRUE(game.Start(kGame, runDirectory));
    ASSERT_TRUE(game.WaitForLogLine("Entering main loop..", 60000)) << game.Log();
    ASSERT_TRUE(game.FindAndFocusWindow());
  }

  // One-shot keys are held a while: a key down and up within one slow software-rendered frame
  // would not reach the game.
  void Press(const std::string& key) { game.Hold(key, 400); }

  void Quit() { ASSERT_EQ(game.QuitWithEscape(), 0); }

  GameProcess game;
};

TEST_F(ReplayEndToEnd, EveryAttemptWithAMoveLeavesAReplayThatChecksOutAndACutCopyIsRefused) {
  StartGame();
  SleepMs(3500);  // the hero is born
  game.Hold("Right", 800);
  game.Hold("Down", 500);
  Press("r");  // the first attempt ends
  SleepMs(3500);
  game.Hold("Left", 600);
  Press("s");  // the second
  SleepMs(800);
  game.Hold("Right", 600);
  Press("e");  // slow motion changes nothing in a replay
  game.Hold("Right", 600);
  Quit();  // the third

  const std::vector<fs::path> replays = ReplayFiles(game.Folder());
  ASSERT_EQ(replays.size(), 3u);
  for (const fs::path& replay : replays) {
    EXPECT_EQ(replay.filename().string()[0] == '.', false) << "a temporary file is left";
    CommandRun check = Check(replay);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find(" ok\n"), std::string::npos) << check.output;
  }
  EXPECT_EQ(Check(replays[0]).output.rfind("A/1 seed=", 0), 0u);
  EXPECT_EQ(Check(replays[2]).output.rfind("B/1 seed=", 0), 0u);
  EXPECT_NE(ReadText(replays[0]).find("\nt 2 8\n"), std::string::npos) << "no move to the right";

  const std::string text = ReadText(replays[0]);
  const fs::path cut = fs::path(game.Folder()) / "replays" / "cut.replay";
  std::ofstream(cut, std::ios::binary) << text.substr(0, text.size() * 2 / 3);
  CommandRun refused = Check(cut);
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find("cut.replay: line "), std::string::npos) << refused.output;
}

TEST_F(ReplayEndToEnd, DOnCaveA1PlaysTheStoredSolutionToTheExit) {
  StartGame();
  Press("d");
  SleepMs(1000);
  const std::string shot = game.Screenshot();  // the HUD says a solution is being watched
  EXPECT_FALSE(shot.empty());
  // The watched attempt is written when the exit starts the next cave.
  fs::path watched;
  for (int wait = 0; wait < 120 && watched.empty(); ++wait) {
    SleepMs(500);
    for (const fs::path& replay : ReplayFiles(game.Folder())) {
      const std::string text = ReadText(replay);
      if (text.find("\nkind watch-solution\n") != std::string::npos) watched = replay;
    }
  }
  ASSERT_FALSE(watched.empty()) << "no watched replay was written";
  CommandRun check = Check(watched);
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("A/1 seed=1001 "), std::string::npos) << check.output;
  EXPECT_NE(check.output.find(" exit=1 alive=1 ok"), std::string::npos) << check.output;
  Quit();
  EXPECT_FALSE(fs::exists(fs::path(game.Folder()) / "records.txt")) << "a watched attempt "
                                                                       "took a record";
}

// The player's files as anything but what they should be: the game starts at once, says what
// it found in its log, keeps the damaged bytes and quits cleanly.
TEST_F(ReplayEndToEnd, ThePlayersFilesOfEveryKindNeitherStopNorHoldTheGame) {
  using Make = std::function<void(const fs::path&)>;
  const auto fifo = [](const std::string& name) {
    return [name](const fs::path& f) {
      fs::remove(f / name);
      mkfifo((f / name).c_str(), 0644);
    };
  };
  const auto garbage = [](const fs::path& f) {
    std::ofstream(f / "records.txt", std::ios::binary) << "\x7f"
                                                          "ELF garbage";
  };
  struct Case {
    const char* what;
    Make make;
    std::string logged;  // a piece of the log ("" when the log itself is in the way)
  };
  const Case cases[] = {
      {"garbage records", garbage, "Damaged records file \"records.txt\""},
      {"records as a FIFO", fifo("records.txt"),
       "Damaged records file \"records.txt\" (is a FIFO, not a file)"},
      {"records as a folder", [](const fs::path& f) { fs::create_directory(f / "records.txt"); },
       "Damaged records file \"records.txt\" (is a folder, not a file)"},
      {"records linked to an endless device",
       [](const fs::path& f) { fs::create_symlink("/dev/zero", f / "records.txt"); },
       "Damaged records file \"records.txt\" (is a device, not a file)"},
      {"a replay as a FIFO while the records are rebuilt",
       [&](const fs::path& f) {
         garbage(f);
         fs::create_directory(f / "replays");
         mkfifo((f / "replays" / "20261230-101502-347-A1.replay").c_str(), 0644);
       },
       "records rebuilt from the replays"},
      {"the stored solutions as a FIFO", fifo("solutions.txt"),
       "Unable to read the stored solutions \"solutions.txt\": is a FIFO, not a file"},
      {"the settings linked to an endless device",
       [](const fs::path& f) {
         fs::remove(f / "gx.cfg");
         fs::create_symlink("/dev/urandom", f / "gx.cfg");
       },
       "gx.cfg: is a device, not a file; the settings are the defaults"},
      {"the log as a FIFO", fifo("Error Log.txt"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameProcess run;
    run.prepareFolder = [&](const std::string& folder) { c.make(folder); };
    ASSERT_TRUE(run.Start(kGame, kRunDirectory));
    if (!c.logged.empty()) {
      ASSERT_TRUE(run.WaitForLogLine("Entering main loop..", 60000)) << run.Log();
      EXPECT_NE(run.Log().find(c.logged), std::string::npos) << run.Log();
    }
    ASSERT_TRUE(run.FindAndFocusWindow());
    int status = -1;
    for (int tries = 0; tries < 3 && status < 0; ++tries) {
      run.Hold("Escape", 400);
      status = run.WaitForExit(15000);
    }
    EXPECT_EQ(status, 0);
    if (std::string(c.what) == "garbage records") {
      EXPECT_EQ(ReadText(fs::path(run.Folder()) / "records.txt.damaged.1"),
                "\x7f"
                "ELF garbage");
      EXPECT_EQ(ReadText(fs::path(run.Folder()) / "records.txt"), "gravlox-records 1\nend\n");
    }
    if (c.logged.empty()) {
      EXPECT_NE(run.Errors().find("the log is not being written"), std::string::npos)
          << run.Errors();
    }
  }
}

}  // namespace
