// The installation step and file reading of the install tests.
#include "tests/install/InstallTree.h"

#include <fstream>
#include <sstream>

bool InstallBuildInto(const std::string& prefix, std::string* output) {
  std::string command = Quoted(GRAVLOX_CMAKE_COMMAND) + " --install " +
                        Quoted(GRAVLOX_BUILD_DIRECTORY) + " --prefix " + Quoted(prefix) + " 2>&1";
  CommandRun run = RunCommand(command);
  if (output != nullptr) *output = run.output;
  return run.status == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
