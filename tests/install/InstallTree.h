// An installation of the build into a scratch prefix, for the tests of the installed tree and
// of the launcher; and running shell commands with their output.
#pragma once

#include <string>

// A fresh folder under /tmp, removed with everything in it when the object goes (unless
// GRAVLOX_KEEP_TEST_RUNS is set).
class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path; }

private:
  std::string path;
};

// Runs `command` through the shell; its exit status (-1 when it could not run), and its
// standard output (and error, with "2>&1" in the command) in `output`.
int RunCommand(const std::string& command, std::string* output = nullptr);

// Quotes `text` for the shell.
std::string Quoted(const std::string& text);

// `cmake --install` of this build into `prefix`; true on success, its output in `output`.
bool InstallBuildInto(const std::string& prefix, std::string* output);

std::string ReadFile(const std::string& path);
