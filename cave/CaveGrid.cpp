// The grid and its cell primitives: sizing, the neighbour offsets, the element tests and the
// three ways the rules change cells (set, move, explode).
#include <algorithm>

#include "cave/Cave.h"

namespace {

// Dump characters by element code (code page 437 glyphs for the light shade, the half and
// full blocks and the diamond).
constexpr char kDumpCharacters[kElementCount] = {
    ' ',    '\xB0', 'E', 'e', '\xDD', '\xDB', '0', 'X', '@',
    '\x04', '=',    'W', 'w', ':',    ' ',    ' ', 'A', 'S',
};

}  // namespace

static_assert(sizeof(CaveCell) == 48, "the cell record keeps its flags together, then doubles");

char DumpCharacter(uint8_t element) {
  return element < kElementCount ? kDumpCharacters[element] : ' ';
}

void Cave::SetSize(int newWidth, int newHeight) {
  width = std::max(newWidth, 1);
  height = std::max(newHeight, 0);
  if (width * height >= kRawGridSize) height = kRawGridSize / width;
  const int w = width;
  const int32_t offsets[kDirectionCount] = {-w, 1 - w, 1, w + 1, w, w - 1, -1, -w - 1, 0};
  std::copy(std::begin(offsets), std::end(offsets), directionOffsets);
}

bool Cave::CanTunkoEnter(int index) const {
  if (!InGrid(index)) return false;
  const CaveCell& cell = cells[index];
  if (cell.falling || cell.born) return false;
  switch (cell.tile) {
    case Space:
    case Earth:
    case Jewel: return true;
    case Exit: return jewelsCollected >= jewelsNeeded;
    default: return false;
  }
}

void Cave::Explode(int index, uint8_t element) {
  ReportExplosion(index, element);
  SetCell(index, element);
  for (int direction = 0; direction < kDirNone; ++direction) {
    const int neighbour = index + directionOffsets[direction];
    if (!InGrid(neighbour)) continue;
    SetCell(neighbour, element);
    cells[neighbour].ghostDir = kDirNone;
  }
}

void Cave::ReportExplosion(int index, uint8_t element) {
  events.Add(element == JewelExplosion ? CaveEventKind::JewelExplosion : CaveEventKind::Explosion,
             index);
  for (int direction = 0; direction < kDirectionCount; ++direction) {  // "none": the centre
    const int cell = index + directionOffsets[direction];
    if (TileAt(cell) == Tunko) events.Add(CaveEventKind::HeroKilled, cell);
  }
}
