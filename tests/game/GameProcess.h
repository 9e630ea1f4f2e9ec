// The real game run as a separate process in a folder of its own, on the test's X server, and
// driven like a player would: keys through xdotool, screenshots through the game's own F11.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A screenshot as RGB rows, top row first.
struct Picture {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgb;
  bool Load(const std::string& path);
  // Pixels of the rectangle whose channels differ from `other` by more than 40.
  int DifferingPixels(const Picture& other, int left, int top, int right, int bottom) const;
  // Pixels of the rectangle brighter than 100 in some channel.
  int BrightPixels(int left, int top, int right, int bottom) const;
  int DistinctColours(int left, int top, int right, int bottom) const;  // quantised to 4 bits
};

class GameProcess {
 public:
  ~GameProcess();

  // Copies `runDirectory` into a fresh folder, leaving out `omitted` files, and starts the game.
  // With `withDisplay` false the game starts as from a terminal without a desktop.
  bool Start(const std::string& gamePath, const std::string& runDirectory,
             const std::vector<std::string>& omitted = {}, bool withDisplay = true);
  std::string Errors() const;  // what the game wrote to standard error
  bool WaitForLogLine(const std::string& text, int timeoutMs) const;
  std::string Log() const;
  bool FindAndFocusWindow();  // waits for the "Gravlox" window and gives it the keyboard
  bool Running();
  int WaitForExit(int timeoutMs);  // exit status, or -1 when it did not end in time
  // Quits as a player does, with Escape, and returns the exit status (-1: it hangs). Escape is
  // held down until the game has ended, since the game reads its keys once a frame: a tap that
  // is pressed and released before the next frame (during a slow start-up, or in one long frame
  // of a loaded machine) would be read as released and lost.
  int QuitWithEscape();

  // Presses the keys one after another (xdotool key names, e.g. "Right" or "alt+Return").
  void Key(const std::string& keys) const;
  void Hold(const std::string& key, int milliseconds) const;
  // Presses the mouse button with the pointer at (x, y) of the window, moves it to (toX, toY)
  // and releases it there.
  void Drag(int x, int y, int toX, int toY, int button = 1) const;
  void Click(int x, int y, int button = 1) const { Drag(x, y, x, y, button); }
  // Presses F11 and waits for the next "screen%03d.png"; empty path when none came.
  std::string Screenshot();

  const std::string& Folder() const { return folder; }
  std::string ReadFile(const std::string& name) const;  // a file of the game's folder

  // Variables set for the game, in addition to the test's own environment (before Start).
  std::vector<std::pair<std::string, std::string>> environment;

  std::vector<std::string> arguments;  // given to the game after its name by the next Start
  // Run on the game's fresh folder once it is filled, before the game starts (may be empty).
  std::function<void(const std::string& folder)> prepareFolder;
  bool menus = false;  // false: the copied gx.cfg gets `menu = 0`, the game without its title

 private:
  std::string folder;
  std::string windowId;
  pid_t pid = -1;
  int screenshotsTaken = 0;
};

void SleepMs(int milliseconds);
