// Text pictures of cave grids for the cave tests.
#include "tests/cave/CavePicture.h"

#include <stdexcept>

namespace {
// Translates between text rows and cell tiles through one string: a character's position in it is
// the tile number. SetPicture searches the string and Picture indexes it, so its order must match
// the element numbering. Both go through IndexOf, which lays cells out row by row.
constexpr char kPictureCharacters[kElementCount + 1] = " .Eex#0X@*=Ww:jbAS";
}

void SetPicture(Cave& cave, const std::vector<std::string>& rows) {
  // The first row sets the width; a shorter row later makes at() throw, and extra characters are
  // ignored.
  cave.SetSize(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
  cave.cells.assign(static_cast<size_t>(cave.width) * cave.height, CaveCell{});
  for (int row = 0; row < cave.height; ++row) {
    for (int column = 0; column < cave.width; ++column) {
      const std::string known = kPictureCharacters;
      const size_t element = known.find(rows[row].at(column));
      if (element == std::string::npos) throw std::invalid_argument("unknown picture character");
      cave.cells[IndexOf(cave, column, row)].tile = static_cast<uint8_t>(element);
    }
  }
}

std::vector<std::string> Picture(const Cave& cave) {
  std::vector<std::string> rows;
  for (int row = 0; row < cave.height; ++row) {
    std::string line;
    for (int column = 0; column < cave.width; ++column) {
      const uint8_t tile = cave.cells[IndexOf(cave, column, row)].tile;
      // A tile outside the element range shows as a question mark.
      line += tile < kElementCount ? kPictureCharacters[tile] : '?';
    }
    rows.push_back(line);
  }
  return rows;
}

int IndexOf(const Cave& cave, int column, int row) {
  return row * cave.width + column;
}
