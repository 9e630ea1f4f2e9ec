// The installation step, a second build of the sources and file reading of the install tests.
#include "tests/install/InstallTree.h"

#include <fstream>
#include <sstream>

bool InstallBuildInto(const std::string& prefix, std::string* output) {
  return InstallBuildFrom(GRAVLOX_BUILD_DIRECTORY, prefix, output);
}

bool InstallBuildFrom(const std::string& buildDirectory, const std::string& prefix,
                      std::string* output) {
  // Under the umask of systems with a group per user: the install must not pass its group
  // write bit on to the folders it makes.
  std::string command = "umask 002 && " + Quoted(GRAVLOX_CMAKE_COMMAND) + " --install " +
                        Quoted(buildDirectory) + " --prefix " + Quoted(prefix) + " 2>&1";
  CommandRun run = RunCommand(command);
  if (output != nullptr) *output = run.output;
  return run.status == 0;
}

bool ConfigureAndBuild(const std::string& buildDirectory, const std::string& cacheArguments,
                       std::string* output) {
  const std::string cmake = Quoted(GRAVLOX_CMAKE_COMMAND);
  const std::string configure =
      cmake + " -S " + Quoted(GRAVLOX_SOURCE_DIRECTORY) + " -B " + Quoted(buildDirectory) + " -G " +
      Quoted(GRAVLOX_CMAKE_GENERATOR) + " -DCMAKE_BUILD_TYPE=" + Quoted(GRAVLOX_BUILD_TYPE) +
      " -DCMAKE_C_COMPILER=" + Quoted(GRAVLOX_C_COMPILER) +
      " -DCMAKE_CXX_COMPILER=" + Quoted(GRAVLOX_CXX_COMPILER) +
      " -DGRAVLOX_TESTS=OFF -DGRAVLOX_BENCHMARKS=OFF " + cacheArguments + " 2>&1";
  const std::string build = cmake + " --build " + Quoted(buildDirectory) + " -j 4 2>&1";
  CommandRun run = RunCommand(configure + " && " + build);
  if (output != nullptr) *output = run.output;
  return run.status == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
