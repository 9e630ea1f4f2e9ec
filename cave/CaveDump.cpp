// The diagnostic views of a cave: its text picture, and the raw grid of cave-file codes saved
// to and loaded from a file.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cave/Cave.h"

// Shows the cave in two independent forms: readable text built from the live cells, and the
// rawGrid codes, which go to and from a file as width * height bytes with no header. Loading
// replaces codes in rawGrid only, so the cells and the text dump stay as they were.
std::string Cave::DumpString() const {
  char line[160];
  std::string text;
  std::snprintf(line, sizeof line, "Room: %c/%i  Time left: %.3i  Jewels: %i\n", 'A' + caveIndex,
                level + 1, timeLeft, jewelsNeeded);
  text += line;
  std::snprintf(line, sizeof line, "Magic wall time: %i  Init/extra jewels: %i/%i\n", magicWallTime,
                jewelValue, extraJewelValue);
  text += line;
  // Without a full set of cells only the two heading lines are returned, as the loop would index
  // past the vector.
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
  return AppendToFile(path, DumpString(), false) == 0;
}

int Cave::SaveRawGrid(const char* path, WriteTo to) const {
  const size_t size = static_cast<size_t>(width) * height;
  // The explicit length keeps zero bytes, which would otherwise end the string.
  return WriteFileSafely(path, std::string(reinterpret_cast<const char*>(rawGrid), size),
                         SafeWrite::Replace, to);
}

int Cave::LoadRawGrid(const char* path) {
  constexpr size_t kRawGridFileLimit = 1u << 20;
  std::string bytes;
  const FileRead read = ReadOutsideFile(path, kRawGridFileLimit, ReadFrom::Game, &bytes);
  if (!read) {
    if (read.failure == ReadFailure::Missing) return ENOENT;
    // Zero means success to the caller, so a failure without a system error becomes EINVAL.
    return read.error != 0 ? read.error : EINVAL;
  }
  const size_t size = static_cast<size_t>(width) * height;
  // With 880 cells, a 100-byte file replaces the first 100 codes and leaves the other 780; bytes
  // beyond the grid are ignored.
  std::memcpy(rawGrid, bytes.data(), std::min(size, bytes.size()));  // a short file: its bytes
  return 0;
}
