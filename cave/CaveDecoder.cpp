// Decoding a cave from the cave set file: the record formats, the cave random generator and
// its fill, the drawing primitives on rawGrid, the object streams and the cell conversion.
// The file is untrusted: every record and stream is checked against the file's length before
// anything is read or drawn.
#include <cassert>

#include "cave/Cave.h"
#include "cave/CaveRules.h"
#include "cave/CaveSetFormat.h"

namespace {

// Turns a record of the loaded cave set into a playable grid. StartCave has DecodeRawGrid check
// and parse the record, then lay down the random fill, the border and the object stream in
// rawGrid, each layer overwriting the one before; BuildCells then converts the codes to cells and
// resets the play fields. The steps share `parameters`, `rawGrid`, the grid size and the cave
// generator's state, so their order matters. CaveRecordBytes walks the same stream to give the
// bytes that identify a cave.
constexpr int kFillSteps = 840;  // the cave generator always makes this many fill steps
constexpr int kBorderCode = 0x07;
constexpr int kEarthCode = 0x01;

// A direction from the stream, with anything outside the offset table read as "none".
int StreamDirection(int direction) {
  // Cuts only the upper end; a negative direction passes through, so DrawLine replaces it before
  // calling.
  return direction <= kDirNone ? direction : kDirNone;
}

}  // namespace

FileRead Cave::LoadCaveSet(const char* path, ReadFrom from) {
  // Replaces only the file's bytes: `parameters` and the cells still belong to the earlier set
  // until a cave is parsed or started again.
  return ReadOutsideFile(path, kCaveSetFileLimit, from, &caveSetData);
}

CaveRecordStatus Cave::CheckCaveRecord(int caveIndexToCheck) const {
  // The cast turns a negative index into a huge one, so one comparison refuses both ends.
  if (static_cast<unsigned>(caveIndexToCheck) >= kCaveSetRecords) return CaveRecordStatus::BadIndex;
  const std::vector<uint8_t>& data = caveSetData;
  // The size test comes first, so the two header bytes are read only when they exist.
  if (data.size() < kCaveSetHeaderBytes || data[0] != kCaveSetMagic || !IsCaveFormat(data[1])) {
    return CaveRecordStatus::NotACaveSet;
  }
  const uint8_t format = data[1];
  const size_t record = CaveRecordStart(data.data(), caveIndexToCheck);
  const size_t fieldsSize = CaveLayoutOf(format).fieldBytes;
  // Must come before the walk: once the fields fit, `stream` is at most the file size and the
  // unsigned subtraction below cannot wrap.
  if (record + fieldsSize > data.size()) return CaveRecordStatus::Damaged;
  // Walk the object stream as the decoder will, without drawing.
  const size_t stream = record + fieldsSize;
  if (CaveStreamBytesRead(format, data.data() + stream, data.size() - stream) >
      data.size() - stream) {
    return CaveRecordStatus::Damaged;
  }
  return CaveRecordStatus::Ok;
}

std::vector<uint8_t> Cave::CaveRecordBytes(int caveIndexToRead) const {
  if (CheckCaveRecord(caveIndexToRead) != CaveRecordStatus::Ok) return {};
  const std::vector<uint8_t>& data = caveSetData;
  const uint8_t format = data[1];
  const size_t record = CaveRecordStart(data.data(), caveIndexToRead);
  const size_t stream = record + CaveLayoutOf(format).fieldBytes;
  size_t position = 0;  // the walk of CheckCaveRecord, which found every object inside the file
  // The limit is tested at an object's first byte only, so an object that begins below it is taken
  // whole, as in DecodeObjects.
  while (position < kCaveObjectStreamBytes) {
    const uint8_t first = data[stream + position];
    position += CaveObjectBytes(format, first);
    // Tested after the position has moved, so the end mark is part of the bytes returned.
    if (first == kCaveStreamEnd) break;
  }
  // The format leads because it decides the field layout and object lengths: equal record bytes in
  // another format are another cave.
  std::vector<uint8_t> bytes{format};
  bytes.insert(bytes.end(), data.begin() + static_cast<long>(record),
               data.begin() + static_cast<long>(stream + position));
  return bytes;
}

bool Cave::ParseCaveRecord(int caveIndexToParse) {
  if (CheckCaveRecord(caveIndexToParse) != CaveRecordStatus::Ok) return false;
  const uint8_t* data = caveSetData.data();
  const size_t start = CaveRecordStart(data, caveIndexToParse);
  const uint8_t* record = data + start;
  const CaveRecordLayout& layout = CaveLayoutOf(data[1]);
  CaveParameters parsed;
  auto copy = [record](uint8_t* to, size_t from, size_t count) {
    for (size_t i = 0; i < count; ++i) to[i] = record[from + i];
  };
  parsed.magicWallTime = record[layout.magicWallTime];
  parsed.jewelValue = record[layout.jewelValue];
  parsed.extraJewelValue = record[layout.extraJewelValue];
  copy(parsed.levelTime, layout.levelTime, kCaveLevels);
  copy(parsed.levelJewels, layout.levelJewels, kCaveLevels);
  copy(parsed.levelSeed, layout.levelSeed, kCaveLevels);
  copy(parsed.fillProbability, layout.fillProbability, kCaveFillSlots);
  copy(parsed.fillElement, layout.fillElement, kCaveFillSlots);
  // An offset from the start of the file, not of the record, so it holds only while this set stays
  // loaded.
  parsed.objectStream = start + layout.fieldBytes;
  parameters = parsed;
  return true;
}

int Cave::NextRandom() {
  int seed1 = randomState >> 8;
  int seed2 = randomState & 0xFF;
  // Both terms are taken from the old seeds, before either is overwritten. State 0x000A gives a =
  // 0 and b = 5; seed2 becomes 10 + 0x13 = 0x1D, seed1 becomes 5, and 5 is returned.
  const int a = (seed1 & 1) * 128;
  const int b = (seed2 >> 1) & 0x7F;
  int r = seed2 + (seed2 & 1) * 128;
  // Each sum is cut to a byte and its overflow goes into the next one; losing a carry would change
  // the numbers that follow, and with them the cave.
  int carry = r >> 8;
  r = (r & 0xFF) + carry + 0x13;
  carry = r >> 8;
  seed2 = r & 0xFF;
  r = seed1 + carry + a;
  carry = r >> 8;
  r = (r & 0xFF) + carry + b;
  seed1 = r & 0xFF;
  randomState = static_cast<uint16_t>((seed1 << 8) | seed2);
  return seed1;
}

void Cave::RandomFill(int fillLevel) {
  assert(fillLevel >= 0 && fillLevel < 5);
  randomState = parameters.levelSeed[fillLevel];  // seed1 = 0, seed2 = the level's seed
  int steps = 0;
  uint16_t stateAfterFillSteps = 0;
  // Covers whole rows, side columns included, since the border is drawn later. A 40 x 22 grid
  // takes 800 steps here, and the last line makes the remaining 40.
  for (int index = width; index < width * (height - 1); ++index) {
    const int r = NextRandom();
    if (++steps == kFillSteps) stateAfterFillSteps = randomState;
    int code = kEarthCode;
    for (int k = 0; k < 4; ++k) {
      // The last matching slot wins: with r = 20 and probabilities 100, 50, 10, 0, slots 0 and 1
      // match and slot 1's element is used. Probability 0 never matches, and earth stays when no
      // slot does.
      if (r < parameters.fillProbability[k]) code = parameters.fillElement[k];
    }
    PutRaw(index, code);
  }
  // A larger grid goes back to the state after the fixed number of steps, so later draws start
  // from the same point whatever the grid size.
  if (steps > kFillSteps) randomState = stateAfterFillSteps;
  for (; steps < kFillSteps; ++steps) NextRandom();
}

// ---- Drawing primitives -------------------------------------------------------------------

void Cave::PutRaw(int position, int code) {
  // The bound is the buffer, not the grid in use: a code put just past the last row stays in
  // rawGrid, but BuildCells does not read it.
  if (position >= 0 && position < kRawGridSize) rawGrid[position] = static_cast<uint8_t>(code);
}

namespace {
bool PassesStartTest(const Cave& cave, int x, int y) {
  // The upper limits are inclusive: x = 40, y = 3 at width 40 passes and becomes position 160,
  // column 0 of row 4.
  return x >= 0 && x <= cave.width && y >= 0 && y <= cave.height;
}
}  // namespace

void Cave::DrawPoint(int code, int x, int y) {
  if (PassesStartTest(*this, x, y)) PutRaw(y * width + x, code);
}

void Cave::DrawLine(int code, int x, int y, int length, int direction) {
  if (!PassesStartTest(*this, x, y)) return;
  const int step = directionOffsets[StreamDirection(direction < 0 ? kDirNone : direction)];
  int position = y * width + x;
  for (int n = 0; n < length; ++n) {
    PutRaw(position, code);
    position += step;
    // Only the ends of the grid stop a line, not the row edges: one going right from column 39
    // continues at column 0 of the next row.
    if (position < 0 || position >= width * height) break;
  }
}

void Cave::DrawRectangle(int code, int x, int y, int rectWidth, int rectHeight) {
  if (!PassesStartTest(*this, x, y)) return;
  // The top and left sides stop one cell short and the others supply those corners. A 4 x 3
  // rectangle gets 3 top, 2 left, 4 bottom and 2 right cells, which overlap nowhere but at no cost
  // to the outline.
  DrawLine(code, x, y, rectWidth - 1, kDirRight);
  DrawLine(code, x, y, rectHeight - 1, kDirDown);
  DrawLine(code, x, y + rectHeight - 1, rectWidth, kDirRight);
  DrawLine(code, x + rectWidth - 1, y, rectHeight - 1, kDirDown);
}

void Cave::DrawFilledRectangle(int code, int x, int y, int rectWidth, int rectHeight,
                               int fillCode) {
  // Repeated here although DrawRectangle tests it too, so that a refused start drops the filling
  // along with the outline.
  if (!PassesStartTest(*this, x, y)) return;
  DrawRectangle(code, x, y, rectWidth, rectHeight);
  if (rectWidth <= 2) return;
  for (int i = 1; i <= rectHeight - 2; ++i) {
    const int rowStart = (y + i) * width + x + 1;
    if (rowStart < 0 || rowStart > width * height) break;
    for (int column = 0; column < rectWidth - 2; ++column) PutRaw(rowStart + column, fillCode);
  }
}

void Cave::DrawRaster(int code, int x, int y, int countPerRow, int rows, int stepX, int stepY) {
  if (!PassesStartTest(*this, x, y)) return;
  for (int row = 0; row < rows; ++row, y += stepY) {
    for (int n = 0; n < countPerRow; ++n) {
      const int position = y * width + x + n * stepX;
      // Leaves only the current row; the following rows are still tried.
      if (position < 0 || position > width * height) break;
      PutRaw(position, code);
    }
  }
}

void Cave::AddBeside(int findCode, int offset, int putCode) {
  // Scans upwards while writing into the same grid. With equal codes and offset 1, each cell put
  // is found in turn, so one match fills everything after it; with offset -1 it adds a single
  // cell.
  for (int index = 0; index < width * height; ++index) {
    if (rawGrid[index] != findCode) continue;
    const int target = index + offset;
    if (target >= 0 && target <= width * height) PutRaw(target, putCode);
  }
}

// ---- Object streams -------------------------------------------------------------------------

void Cave::DrawObject(const CaveObject& object) {
  switch (object.kind) {
    case CaveObjectKind::Point: DrawPoint(object.code, object.x, object.y); break;
    case CaveObjectKind::Line:
      DrawLine(object.code, object.x, object.y, object.length, StreamDirection(object.direction));
      break;
    case CaveObjectKind::Rectangle:
      DrawRectangle(object.code, object.x, object.y, object.width, object.height);
      break;
    case CaveObjectKind::FilledRectangle:
      DrawFilledRectangle(object.code, object.x, object.y, object.width, object.height,
                          object.fillCode);
      break;
    case CaveObjectKind::Raster:
      DrawRaster(object.code, object.x, object.y, object.countPerRow, object.rows, object.stepX,
                 object.stepY);
      break;
    case CaveObjectKind::AddBeside: AddBeside(object.code, object.offset, object.fillCode); break;
    // Changes no cell. DecodeRawGrid clears the mask beforehand, so the last one in the stream
    // stands.
    case CaveObjectKind::SlimeMask: slimeMask = static_cast<uint32_t>(object.mask); break;
    case CaveObjectKind::Skipped:
    case CaveObjectKind::End: break;
  }
}

void Cave::DecodeObjects() {
  const size_t stream = parameters.objectStream;
  if (caveSetData.size() < 2) return;
  const uint8_t format = caveSetData[1];
  for (size_t position = 0; position < kCaveObjectStreamBytes;) {
    if (stream + position >= caveSetData.size()) return;
    const uint8_t* bytes = caveSetData.data() + stream + position;
    const size_t length = CaveObjectBytes(format, bytes[0]);
    if (stream + position + length > caveSetData.size()) return;  // checked before, kept safe
    const CaveObject object = ReadCaveObject(format, bytes);
    if (object.kind == CaveObjectKind::End) return;
    DrawObject(object);
    // Skipped objects advance by their length too, so the next read begins at an object's first
    // byte.
    position += length;
  }
}

// ---- Cells ----------------------------------------------------------------------------------

void Cave::BuildCells(int caveIndexToBuild, int levelToBuild) {
  assert(levelToBuild >= 0 && levelToBuild < 5);
  // Fresh cells, so no motion, flag or ghost of the previous cave carries over.
  cells.assign(static_cast<size_t>(width) * height, CaveCell{});
  for (int index = 0; index < width * height; ++index) {
    const CaveCodeMapping& mapping = CaveCodeMappingOf(rawGrid[index]);
    CaveCell& cell = cells[index];
    cell.tile = mapping.element;
    cell.dir = mapping.dir;
    cell.falling = mapping.falling;
    cell.born = mapping.born;
    cell.angle = mapping.element == Boulder ? RandomBoulderAngle() : 0.0;
    // With several entrances the last in grid order counts; with none, this loop leaves the hero's
    // position as it was. Index 95 at width 40 is column 15, row 2.
    if (mapping.element == Entrance) {
      heroX = index % width;
      heroY = index / width;
    }
  }
  tickFraction = 0.0;
  elapsedTicks = 0.0;
  ticksPlayed = 0;
  timeLeft = caveTime = parameters.levelTime[levelToBuild];
  jewelsNeeded = parameters.levelJewels[levelToBuild];
  magicWallTime = parameters.magicWallTime;
  jewelValue = parameters.jewelValue;
  extraJewelValue = parameters.extraJewelValue;
  caveIndex = caveIndexToBuild;
  level = levelToBuild;
  jewelsCollected = 0;
  amoebaCount = 0;
  amoebaEnclosed = 0;
  input = queuedInput = lastDirection = kNoRequest;
  cornerAssist = 0;
  exitReached = 0;
  events.Clear();
}

bool Cave::DecodeRawGrid(int caveIndexToDecode, int levelToDecode) {
  // Tested before parsing, because ParseCaveRecord replaces `parameters` and a refused level must
  // leave them alone.
  if (levelToDecode < 0 || levelToDecode >= static_cast<int>(kCaveLevels)) return false;
  if (!ParseCaveRecord(caveIndexToDecode)) return false;
  // The size comes first, as the fill and the drawing compute their positions from it.
  SetSize(kPlayWidth, kPlayHeight);
  slimeMask = 0;
  RandomFill(levelToDecode);
  // After the fill, which also covers the side columns, and before the objects, which may
  // therefore replace border cells.
  DrawRectangle(kBorderCode, 0, 0, width, height);
  DecodeObjects();
  return true;
}

bool Cave::StartCave(int caveIndexToStart, int levelToStart) {
  // Returning here keeps the cells and play fields of the cave already in play.
  if (!DecodeRawGrid(caveIndexToStart, levelToStart)) return false;
  BuildCells(caveIndexToStart, levelToStart);
  return true;
}
