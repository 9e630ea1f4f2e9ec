// The diagnostic views of a cave: its text picture, and the raw grid of cave-file codes saved
// to and loaded from a file.
#include <cerrno>
#include <cstdio>

#include "cave/Cave.h"

std::string Cave::DumpString() const {
  char line[160];
  std::string text;
  std::snprintf(line, sizeof line, "Room: %c/%i  Time left: %.3i  Jewels: %i\n", 'A' + caveIndex,
                level + 1, timeLeft, jewelsNeeded);
  text += line;
  std::snprintf(line, sizeof line, "Magic wall time: %i  Init/extra jewels: %i/%i\n", magicWallTime,
                jewelValue, extraJewelValue);
  text += line;
  if (cells.size() < static_cast<size_t>(width) * height) return text;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      text += DumpCharacter(cells[row * width + column].tile);
    }
    text += '\n';
  }
  return text;
}

bool Cave::DumpText(const char* path) const {
  FILE* file = std::fopen(path, "ab");
  if (file == nullptr) return false;
  const std::string text = DumpString();
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

int Cave::SaveRawGrid(const char* path) const {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return errno;
  const size_t size = static_cast<size_t>(width) * height;
  const bool written = std::fwrite(rawGrid, 1, size, file) == size;
  if (std::fclose(file) != 0) return errno;
  return written ? 0 : EIO;
}

int Cave::LoadRawGrid(const char* path) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return errno;
  const size_t size = static_cast<size_t>(width) * height;
  std::fread(rawGrid, 1, size, file);  // a short file replaces only the bytes it holds
  if (std::fclose(file) != 0) return errno;
  return 0;
}
