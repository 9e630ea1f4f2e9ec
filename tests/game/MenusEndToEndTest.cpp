// The game with its title and menus (`menu = 1`), played as a new player would from the
// keyboard: the title, a new run, the pause that halts the cave, the summary at the exit, Quit
// to title, Continue at the next start, an arcade run's pause (halted, its restart costing a life,
// its Quit to title a game over), the options kept in gx.cfg across a restart, and Escape
// on the title quitting the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/GameProcess.h"

namespace {

const std::string kGame = GRAVLOX_GAME_PATH;
const std::string kRunDirectory = GRAVLOX_RUN_DIRECTORY;
constexpr int kStartMs = 60000;  // the sanitizer build starts slowly
constexpr int kScreenMs = 20000;

// The log's lines that end in `what` (a line may end in "\r\n").
int LinesEndingIn(const std::string& log, const std::string& what) {
  std::istringstream lines(log);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= what.size() &&
        line.compare(line.size() - what.size(), what.size(), what) == 0) {
      ++count;
    }
  }
  return count;
}

class MenusEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kRunDirectory + "/gravlox1_real.cav")) {
      GTEST_SKIP() << "the game data is not generated in " << kRunDirectory;
    }
  }

  // Starts the game with its menus on a copy of `folder`; false (with a failure) on no window.
  void Start(GameProcess& game, const std::string& folder) {
    game.menus = true;
    ASSERT_TRUE(game.Start(kGame, folder));
    ASSERT_TRUE(WaitForScreen(game, "title", 1, kStartMs)) << game.Log();
    ASSERT_TRUE(game.FindAndFocusWindow());
    SleepMs(300);  // the focus reaches the game before the first key
  }

  // Waits until "Screen: NAME" stands `times` times in the log.
  static bool WaitForScreen(const GameProcess& game, const std::string& name, int times,
                            int timeoutMs = kScreenMs) {
    for (int waited = 0; waited < timeoutMs; waited += 100) {
      if (LinesEndingIn(game.Log(), ": Screen: " + name) >= times) return true;
      SleepMs(100);
    }
    return false;
  }

  // Two screenshots `ms` apart show the same picture: nothing moved under the panel.
  static void ExpectStill(GameProcess& game, int ms) {
    const Picture first = Shot(game);
    SleepMs(ms);
    const Picture later = Shot(game);
    ASSERT_GT(first.width, 0u);
    EXPECT_EQ(first.DifferingPixels(later, 0, 0, static_cast<int>(first.width),
                                    static_cast<int>(first.height)),
              0)
        << "the play went on while paused";
  }

  static Picture Shot(GameProcess& game) {
    Picture picture;
    const std::string path = game.Screenshot();
    EXPECT_FALSE(path.empty()) << "no screenshot came";
    if (!path.empty()) {
      EXPECT_TRUE(picture.Load(path));
    }
    return picture;
  }
};

TEST_F(MenusEndToEnd, ANewRunPausesReachesTheSummaryAndContinuesAtTheNextStart) {
  GameProcess game;
  Start(game, kRunDirectory);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(std::filesystem::exists(game.Folder() + "/progress.txt")) << "a first run";

  game.Key("Return");  // New run: the first entry of a first run
  ASSERT_TRUE(WaitForScreen(game, "new run", 1)) << game.Log();
  game.Key("Return");  // Explore, the first of the modes
  ASSERT_TRUE(WaitForScreen(game, "play", 1)) << game.Log();
  SleepMs(1500);
  // The Return that left the title is used up: it did not also raise the level in play.
  EXPECT_NE(game.ReadFile("progress.txt").find("\nrun A 1 0\n"), std::string::npos)
      << game.ReadFile("progress.txt");

  // The pause halts the cave: nothing moves under its panel.
  game.Key("Escape");
  ASSERT_TRUE(WaitForScreen(game, "pause", 1)) << game.Log();
  ExpectStill(game, 1000);
  game.Key("Escape");  // resumes
  ASSERT_TRUE(WaitForScreen(game, "play", 2)) << game.Log();

  // The exit (here the debug key's): the summary over the next cave, then on into it.
  game.Key("z");
  ASSERT_TRUE(WaitForScreen(game, "summary", 1)) << game.Log();
  game.Key("Return");
  ASSERT_TRUE(WaitForScreen(game, "play", 3)) << game.Log();
  SleepMs(500);

  // Quit to title: the last entry of the pause.
  game.Key("Escape");
  ASSERT_TRUE(WaitForScreen(game, "pause", 2)) << game.Log();
  game.Key("End");
  game.Key("Return");
  ASSERT_TRUE(WaitForScreen(game, "title", 2)) << game.Log();
  const std::string progress = game.ReadFile("progress.txt");
  EXPECT_EQ(progress.rfind("gravlox-progress 1\n", 0), 0u) << progress;
  EXPECT_NE(progress.find("\nrun B 1 "), std::string::npos) << progress;
  EXPECT_EQ(game.QuitWithEscape(), 0) << "Escape on the title quits the game";

  // The next start offers Continue first, and it goes on in cave B.
  GameProcess again;
  Start(again, game.Folder());
  ASSERT_FALSE(HasFatalFailure());
  // Under a heavy load the first key can come before the new window has the keyboard.
  again.Key("Return");
  if (!WaitForScreen(again, "play", 1, 8000)) again.Key("Return");
  ASSERT_TRUE(WaitForScreen(again, "play", 1)) << again.Log();
  SleepMs(1500);
  again.Hold("Right", 400);  // an attempt with a move is kept as a replay
  again.Key("Escape");
  ASSERT_TRUE(WaitForScreen(again, "pause", 1)) << again.Log();
  again.Key("End");
  again.Key("Return");
  ASSERT_TRUE(WaitForScreen(again, "title", 2)) << again.Log();
  EXPECT_EQ(again.QuitWithEscape(), 0);
  bool playedB = false;
  std::error_code missing;
  for (const auto& entry :
       std::filesystem::directory_iterator(again.Folder() + "/replays", missing)) {
    const std::string name = entry.path().filename().string();
    playedB = playedB || name.find("-B1.replay") != std::string::npos;
  }
  EXPECT_TRUE(playedB) << "Continue did not start cave B";
}

// The lives each arcade attempt in the replays folder started with, in order.
std::vector<int> ArcadeLivesBefore(const GameProcess& game) {
  std::vector<std::string> names;
  std::error_code missing;
  for (const auto& entry :
       std::filesystem::directory_iterator(game.Folder() + "/replays", missing)) {
    if (entry.path().extension() == ".replay") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<int> lives;
  for (const std::string& name : names) {
    std::istringstream lines(game.ReadFile("replays/" + name));
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("lives-before ", 0) == 0) lives.push_back(std::stoi(line.substr(13)));
    }
  }
  return lives;
}

TEST_F(MenusEndToEnd, AnArcadeRunPausesHaltedRestartsForALifeAndQuitsToAGameOver) {
  GameProcess game;
  Start(game, kRunDirectory);
  ASSERT_FALSE(HasFatalFailure());
  game.Key("Return");  // New run
  ASSERT_TRUE(WaitForScreen(game, "new run", 1)) << game.Log();
  game.Key("Down");
  game.Key("Return");  // Arcade, level 1
  ASSERT_TRUE(game.WaitForLogLine("from cave A level 1", kScreenMs)) << game.Log();
  SleepMs(1500);

  // The pause halts the run: longer than the cave time's unit and the two seconds of a restart,
  // and nothing under its panel moves, the time field included.
  game.Key("Escape");
  ASSERT_TRUE(WaitForScreen(game, "pause", 1)) << game.Log();
  ExpectStill(game, 2500);
  game.Key("Escape");  // resumes
  ASSERT_TRUE(WaitForScreen(game, "arcade", 1)) << game.Log();
  SleepMs(500);

  // Restart cave costs a life, as R does; there is no Choose a cave to pick.
  game.Key("Escape");
  ASSERT_TRUE(WaitForScreen(game, "pause", 2)) << game.Log();
  game.Key("Down");
  game.Key("Return");
  ASSERT_TRUE(WaitForScreen(game, "arcade", 2)) << game.Log();
  SleepMs(500);

  // Quit to title ends the run as a game over.
  game.Key("Escape");
  ASSERT_TRUE(WaitForScreen(game, "pause", 3)) << game.Log();
  game.Key("End");
  game.Key("Return");
  ASSERT_TRUE(game.WaitForLogLine("over: score 0, 0 caves", kScreenMs)) << game.Log();
  EXPECT_EQ(ArcadeLivesBefore(game), (std::vector<int>{3, 2})) << game.Log();
}

TEST_F(MenusEndToEnd, OptionsAreSavedIntoTheSettingsAndKeptAfterARestart) {
  GameProcess game;
  Start(game, kRunDirectory);
  ASSERT_FALSE(HasFatalFailure());
  const std::string before = game.ReadFile("gx.cfg");
  // Options is the sixth entry of a first run's title; its first entry turns the sound off.
  game.Key("Down Down Down Down Down Return");
  ASSERT_TRUE(WaitForScreen(game, "options", 1)) << game.Log();
  game.Key("Return");
  SleepMs(500);
  game.Key("Escape");
  ASSERT_TRUE(WaitForScreen(game, "title", 2)) << game.Log();
  const std::string after = game.ReadFile("gx.cfg");
  EXPECT_NE(after.find("\nsound = 0\n"), std::string::npos) << after;
  // Every comment of the shipped file is still there, in its place.
  EXPECT_EQ(after.substr(0, before.find("\nsound = 1")),
            before.substr(0, before.find("\nsound = 1")));
  EXPECT_EQ(game.QuitWithEscape(), 0);

  GameProcess again;
  Start(again, game.Folder());
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(again.WaitForLogLine("SOUND: off", kScreenMs)) << again.Log();
  EXPECT_EQ(again.QuitWithEscape(), 0);
}

}  // namespace
