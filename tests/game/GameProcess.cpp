// Running the game for the end-to-end tests: a private copy of the run directory, the process,
// its log, xdotool for the keyboard, and the PNG screenshots read back with LodePNG.
#include "tests/game/GameProcess.h"

#include <lodepng.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

// Runs the program under test as a child process in a temporary folder, drives it through xdotool
// commands, and learns what it did by polling its files and exit status. Start comes first: it
// sets the folder that the file readers and Screenshot use and the pid that the waits use.
// FindAndFocusWindow comes next, because Drag addresses the window by the id found there and keys
// go to whichever window has the focus. Running and WaitForExit both reap the child and set pid to
// -1, so its exit status can be had only once.
void SleepMs(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace {

// A command that cannot be started and one that prints nothing both give an empty string; the exit
// status is dropped.
std::string RunAndRead(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
    pclose(pipe);
  }
  return output;
}

}  // namespace

bool Picture::Load(const std::string& path) {
  unsigned char* data = nullptr;
  if (lodepng_decode24_file(&data, &width, &height, path.c_str()) != 0) return false;
  // The cast makes the product a size_t; 800 by 600 gives 1440000 bytes. The pixels are replaced
  // only after a successful decode.
  rgb.assign(data, data + size_t(width) * height * 3);
  std::free(data);
  return true;
}

int Picture::DifferingPixels(const Picture& other, int left, int top, int right, int bottom) const {
  // Pictures of different sizes give -1, so they cannot pass for equal where a test expects 0.
  if (other.width != width || other.height != height) return -1;
  int count = 0;
  // Right and bottom are exclusive, and the rectangle is clipped to the picture. min<int> turns
  // the unsigned height into an int, so a negative bottom gives an empty range.
  for (int y = std::max(top, 0); y < std::min<int>(bottom, height); ++y) {
    for (int x = std::max(left, 0); x < std::min<int>(right, width); ++x) {
      size_t at = (size_t(y) * width + x) * 3;
      for (int c = 0; c < 3; ++c) {
        // The bytes are promoted to int, so the difference may be negative before abs. A
        // difference of exactly 40 does not count, and the break counts a pixel once however many
        // channels differ.
        if (std::abs(rgb[at + c] - other.rgb[at + c]) > 40) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

int Picture::BrightPixels(int left, int top, int right, int bottom) const {
  int count = 0;
  for (int y = std::max(top, 0); y < std::min<int>(bottom, height); ++y) {
    for (int x = std::max(left, 0); x < std::min<int>(right, width); ++x) {
      size_t at = (size_t(y) * width + x) * 3;
      if (std::max({rgb[at], rgb[at + 1], rgb[at + 2]}) > 100) ++count;
    }
  }
  return count;
}

int Picture::DistinctColours(int left, int top, int right, int bottom) const {
  std::vector<bool> seen(4096);
  int count = 0;
  for (int y = std::max(top, 0); y < std::min<int>(bottom, height); ++y) {
    for (int x = std::max(left, 0); x < std::min<int>(right, width); ++x) {
      size_t at = (size_t(y) * width + x) * 3;
      // The top four bits of each channel form a key from 0 to 4095, the size of the table: 255,
      // 128, 16 gives 15, 8, 1 and so 3969.
      int key = (rgb[at] >> 4) << 8 | (rgb[at + 1] >> 4) << 4 | (rgb[at + 2] >> 4);
      if (!seen[key]) {
        seen[key] = true;
        ++count;
      }
    }
  }
  return count;
}

GameProcess::~GameProcess() {
  if (pid > 0) {
    // Killed and reaped before the folder goes, so the game cannot write into it during the
    // removal.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (!folder.empty() && std::getenv("GRAVLOX_KEEP_TEST_RUNS") == nullptr) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
}

bool GameProcess::Start(const std::string& gamePath, const std::string& runDirectory,
                        const std::vector<std::string>& omitted, bool withDisplay) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/gravlox-e2e-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return false;
  folder = pattern;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(runDirectory, error)) {
    std::string name = entry.path().filename().string();
    if (std::find(omitted.begin(), omitted.end(), name) != omitted.end()) continue;
    // Subfolders are not copied, so a game started from another game's folder gets its settings
    // and progress but not its replays.
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), fs::path(folder) / name, error);
    if (error) return false;
  }
  // The shipped settings open on the title; the tests of the game without menus turn them off.
  if (!menus && fs::exists(fs::path(folder) / "gx.cfg")) {
    std::ofstream(fs::path(folder) / "gx.cfg", std::ios::app) << "\nmenu = 0\n";
  }
  // Runs after the copying and the menu line, so it can replace any file the game will open.
  if (prepareFolder) prepareFolder(folder);
  // These pointers borrow the strings of gamePath and arguments; execv needs the closing null.
  std::vector<char*> argv{const_cast<char*>(gamePath.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // From here relative names resolve in the new folder, including a relative gamePath. The child
    // leaves by _exit, so the parent's exit handlers and unwritten stream buffers are not run
    // twice.
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (!withDisplay) unsetenv("DISPLAY");
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::freopen("stderr.txt", "w", stderr);
    execv(gamePath.c_str(), argv.data());
    _exit(127);
  }
  // True means only that the fork worked; a failed execv shows later as exit status 127.
  return true;
}

std::string GameProcess::Log() const {
  std::ifstream file(fs::path(folder) / "Error Log.txt", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string GameProcess::ReadFile(const std::string& name) const {
  std::ifstream file(fs::path(folder) / name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string GameProcess::Errors() const {
  std::ifstream file(fs::path(folder) / "stderr.txt", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Searches the whole log each time, so text written before the call matches too. Only the sleeps
// count towards the timeout.
bool GameProcess::WaitForLogLine(const std::string& text, int timeoutMs) const {
  for (int waited = 0; waited < timeoutMs; waited += 100) {
    if (Log().find(text) != std::string::npos) return true;
    SleepMs(100);
  }
  return false;
}

bool GameProcess::FindAndFocusWindow() {
  for (int tries = 0; tries < 100 && windowId.empty(); ++tries) {
    std::string found = RunAndRead("xdotool search --name '^Gravlox$' 2>/dev/null");
    std::istringstream lines(found);
    std::getline(lines, windowId);
    if (windowId.empty()) SleepMs(100);
  }
  if (windowId.empty()) return false;
  std::system(("xdotool windowfocus " + windowId + " 2>/dev/null").c_str());
  // The pointer rests in the top-left corner, so it tilts the lights the same way throughout.
  std::system(("xdotool mousemove --window " + windowId + " 4 4 2>/dev/null").c_str());
  SleepMs(300);
  return true;
}

bool GameProcess::Running() {
  if (pid <= 0) return false;
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) {
    pid = -1;
    return false;
  }
  return true;
}

int GameProcess::WaitForExit(int timeoutMs) {
  for (int waited = 0; waited < timeoutMs && pid > 0; waited += 50) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      // A game ended by a signal gives 128 plus its number, as shells do: signal 11 gives 139.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    SleepMs(50);
  }
  return -1;
}

int GameProcess::QuitWithEscape() {
  // Only a guard against a game that hangs: under the sanitizers at a load of 60 the game ends
  // within two seconds of the first frame that sees the key.
  constexpr int kHangGuardMs = 120000;
  std::system("xdotool keydown Escape 2>/dev/null");
  const int status = WaitForExit(kHangGuardMs);
  // The X server keeps a key down after the game has gone, so it must be released for the next
  // one.
  std::system("xdotool keyup Escape 2>/dev/null");
  return status;
}

// Each key is held for a while: the game reads its key table once a frame, and a press that
// is released again before the next frame is lost, as a real keyboard's would be.
void GameProcess::Key(const std::string& keys) const {
  std::istringstream names(keys);
  std::string key;
  while (names >> key) {
    Hold(key, 150);
    SleepMs(60);
  }
}

void GameProcess::Hold(const std::string& key, int milliseconds) const {
  std::system(("xdotool keydown " + key + " 2>/dev/null").c_str());
  SleepMs(milliseconds);
  std::system(("xdotool keyup " + key + " 2>/dev/null").c_str());
}

void GameProcess::Drag(int x, int y, int toX, int toY, int button) const {
  auto moveTo = [this](int px, int py) {
    std::system(("xdotool mousemove --window " + windowId + " " + std::to_string(px) + " " +
                 std::to_string(py) + " 2>/dev/null")
                    .c_str());
    SleepMs(120);
  };
  moveTo(x, y);
  std::system(("xdotool mousedown " + std::to_string(button) + " 2>/dev/null").c_str());
  SleepMs(120);
  // A click has the same start and end, so the pointer stays put between press and release.
  if (toX != x || toY != y) moveTo(toX, toY);
  std::system(("xdotool mouseup " + std::to_string(button) + " 2>/dev/null").c_str());
  SleepMs(200);
}

std::string GameProcess::Screenshot() {
  char name[32];
  std::snprintf(name, sizeof(name), "screen%03d.png", screenshotsTaken);
  fs::path path = fs::path(folder) / name;
  Key("F11");
  for (int waited = 0; waited < 10000; waited += 50) {
    Picture picture;
    // A file that exists but is still being written fails to decode and is tried again. The
    // counter moves on only after success, so it stays in step with the expected file name.
    if (fs::exists(path) && picture.Load(path.string())) {
      ++screenshotsTaken;
      return path.string();
    }
    SleepMs(50);
  }
  return std::string();
}
