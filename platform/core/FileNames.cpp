// UTF-8 names to paths and back, through the standard's UTF-8 string type.
#include "platform/core/FileNames.h"

std::filesystem::path PathFromUtf8(const std::string& name) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}
