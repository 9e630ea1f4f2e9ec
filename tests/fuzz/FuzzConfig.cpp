// Fuzz target: the configuration reader on arbitrary text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/GameConfig.h"

// Writes each input to a file named after the process, so parallel runs do not overwrite each
// other, and loads it into a fresh GameConfig; the load's result is not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "fuzz_config_" + std::to_string(getpid()) + ".cfg";
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  GameConfig config;
  config.LoadFile(path.c_str());
  std::remove(path.c_str());
  return 0;
}
