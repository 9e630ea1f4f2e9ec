// UTF-8 names to paths and back, through the standard's UTF-8 string type.
#include "platform/core/FileNames.h"

// Moves UTF-8 bytes unchanged between strings and paths by viewing them as char8_t. The folder
// calls build their paths this way and take filesystem failures as error codes, not exceptions.
std::filesystem::path PathFromUtf8(const std::string& name) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

std::vector<std::string> FolderEntryNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A failure part way ends the loop, and the names gathered so far are still returned.
  for (std::filesystem::directory_iterator entry(PathFromUtf8(folder), error), end;
       !error && entry != end; entry.increment(error)) {
    names.push_back(Utf8FromPath(entry->path().filename()));
  }
  return names;
}

int MakeFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directory(PathFromUtf8(folder), error);
  return error.value();
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}
