// The fuzz input as a file in the working directory, and the log sent nowhere.
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/Logger.h"

namespace {
void DiscardLogLine(char, const char*) {}
}  // namespace

const char* WriteInputFile(const char* stem, const char* extension, const uint8_t* data,
                           size_t size) {
  static std::string path;
  path = std::string(stem) + "_" + std::to_string(getpid()) + "." + extension;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return nullptr;
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  return path.c_str();
}

void SilenceLog() {
  Logger::SetSink(&DiscardLogLine);
}
