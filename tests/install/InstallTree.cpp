// Scratch folders, shell commands and the installation step of the install tests.
#include "tests/install/InstallTree.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

ScratchFolder::ScratchFolder() {
  char pattern[] = "/tmp/gravlox-install-XXXXXX";
  if (mkdtemp(pattern) != nullptr) path = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (path.empty() || std::getenv("GRAVLOX_KEEP_TEST_RUNS") != nullptr) return;
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

int RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) text += buffer;
  int status = pclose(pipe);
  if (output != nullptr) *output = text;
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool InstallBuildInto(const std::string& prefix, std::string* output) {
  std::string command = Quoted(GRAVLOX_CMAKE_COMMAND) + " --install " +
                        Quoted(GRAVLOX_BUILD_DIRECTORY) + " --prefix " + Quoted(prefix) + " 2>&1";
  return RunCommand(command, output) == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
