// A fresh folder for a test's files, removed with everything in it when the object goes
// (kept when GRAVLOX_KEEP_TEST_RUNS is set, to look at afterwards).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchFolder {
 public:
  // `pattern` is mkdtemp's: a path ending in XXXXXX. The path is empty when it could not be
  // made.
  explicit ScratchFolder(std::string pattern = "/tmp/gravlox-test-XXXXXX") {
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchFolder() {
    if (path.empty() || std::getenv("GRAVLOX_KEEP_TEST_RUNS") != nullptr) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path; }

 private:
  std::string path;
};
