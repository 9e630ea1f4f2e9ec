// Decoding a cave from the cave set file: the record formats, the cave random generator and
// its fill, the drawing primitives on rawGrid, the object streams and the cell conversion.
// The file is untrusted: every record and stream is checked against the file's length before
// anything is read or drawn.
#include <cassert>
#include <cstdio>

#include "cave/Cave.h"
#include "cave/CaveRules.h"

namespace {

constexpr size_t kHeaderSize = 42;  // "B", format byte, twenty 16-bit record offsets
constexpr size_t kFormat1FieldsSize = 32;
constexpr size_t kFormat2FieldsSize = 31;
constexpr int kFillSteps = 840;  // the cave generator always makes this many fill steps
constexpr uint8_t kEndOfStream = 0xFF;
constexpr int kBorderCode = 0x07;
constexpr int kEarthCode = 0x01;

// What a cave-file code turns into: element, initial dir, falling and born flags.
struct CodeMapping {
  uint8_t element;
  uint8_t dir;
  uint8_t falling;
  uint8_t born;
};

constexpr CodeMapping kCodeMap[64] = {
    {Space, 8, 0, 0},          {Earth, 8, 0, 0},          {BrickWall, 8, 0, 0},
    {MagicWall, 8, 0, 0},      {Exit, 8, 0, 0},           {Exit, 8, 0, 0},
    {SteelWall, 8, 0, 0},      {SteelWall, 8, 0, 0},      {Firefly, 6, 0, 0},
    {Firefly, 0, 0, 0},        {Firefly, 2, 0, 0},        {Firefly, 4, 0, 0},
    {Firefly, 6, 0, 1},        {Firefly, 0, 0, 1},        {Firefly, 2, 0, 1},
    {Firefly, 4, 0, 1},        {Boulder, 8, 0, 0},        {Boulder, 8, 0, 1},
    {Boulder, 4, 1, 0},        {Boulder, 4, 1, 1},        {Jewel, 8, 0, 0},
    {Jewel, 8, 0, 1},          {Jewel, 4, 1, 0},          {Jewel, 4, 1, 1},
    {Space, 8, 0, 0},          {Space, 8, 0, 0},          {Space, 8, 0, 0},
    {Explosion, 0, 0, 0},      {Explosion, 1, 0, 0},      {Explosion, 2, 0, 0},
    {Explosion, 3, 0, 0},      {Explosion, 4, 0, 0},      {JewelExplosion, 0, 0, 0},
    {JewelExplosion, 1, 0, 0}, {JewelExplosion, 2, 0, 0}, {JewelExplosion, 3, 0, 0},
    {JewelExplosion, 4, 0, 0}, {Entrance, 8, 0, 0},       {TunkoBirth, 0, 0, 0},
    {TunkoBirth, 1, 0, 0},     {TunkoBirth, 2, 0, 0},     {ExpandingWall, 8, 0, 0},
    {ExpandingWall, 8, 0, 0},  {Space, 8, 0, 0},          {Space, 8, 0, 0},
    {Space, 8, 0, 0},          {Space, 8, 0, 0},          {Space, 8, 0, 0},
    {Butterfly, 4, 0, 0},      {Butterfly, 6, 0, 0},      {Butterfly, 0, 0, 0},
    {Butterfly, 2, 0, 0},      {Butterfly, 4, 0, 1},      {Butterfly, 6, 0, 1},
    {Butterfly, 0, 0, 1},      {Butterfly, 2, 0, 1},      {Tunko, 8, 0, 0},
    {Tunko, 8, 0, 1},          {Amoeba, 8, 0, 0},         {Amoeba, 8, 0, 1},
    {Space, 8, 0, 0},          {Space, 8, 0, 0},          {Slime, 8, 0, 0},
    {Space, 8, 0, 0},
};

// Length in bytes of the object whose first byte is `first`; 1 for the end byte.
size_t Format1ObjectLength(uint8_t first) {
  if (first == kEndOfStream) return 1;
  constexpr size_t kLengthByKind[4] = {3, 5, 6, 5};  // point, line, filled rect, rectangle
  return kLengthByKind[first >> 6];
}

size_t Format2ObjectLength(uint8_t opcode) {
  switch (opcode) {
    case 0: return 6;   // line
    case 1: return 6;   // rectangle
    case 2: return 7;   // filled rectangle
    case 3: return 4;   // point
    case 4: return 8;   // raster
    case 6: return 4;   // add beside
    case 7: return 2;   // slime mask
    default: return 1;  // the end byte, and skipped opcodes
  }
}

size_t ObjectLength(char format, uint8_t first) {
  return format == '1' ? Format1ObjectLength(first) : Format2ObjectLength(first);
}

// A direction from the stream, with anything outside the offset table read as "none".
int StreamDirection(int direction) {
  return direction <= kDirNone ? direction : kDirNone;
}

}  // namespace

bool Cave::LoadCaveSet(const char* path) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long length = ok ? std::ftell(file) : -1;
  ok = ok && length >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
  caveSetData.clear();
  if (ok) {
    caveSetData.resize(static_cast<size_t>(length));
    ok = std::fread(caveSetData.data(), 1, caveSetData.size(), file) == caveSetData.size();
    if (!ok) caveSetData.clear();
  }
  std::fclose(file);
  return ok;
}

CaveRecordStatus Cave::CheckCaveRecord(int caveIndexToCheck) const {
  if (static_cast<unsigned>(caveIndexToCheck) > 19) return CaveRecordStatus::BadIndex;
  const std::vector<uint8_t>& data = caveSetData;
  if (data.size() < kHeaderSize || data[0] != 'B' || (data[1] != '1' && data[1] != '2')) {
    return CaveRecordStatus::NotACaveSet;
  }
  const char format = static_cast<char>(data[1]);
  const size_t indexAt = 2 + 2 * static_cast<size_t>(caveIndexToCheck);
  const size_t record = kHeaderSize + (data[indexAt] | (data[indexAt + 1] << 8));
  const size_t fieldsSize = format == '1' ? kFormat1FieldsSize : kFormat2FieldsSize;
  if (record + fieldsSize > data.size()) return CaveRecordStatus::Damaged;
  // Walk the object stream as the decoder will, without drawing.
  const size_t stream = record + fieldsSize;
  for (size_t position = 0; position < kObjectStreamLimit;) {
    if (stream + position >= data.size()) return CaveRecordStatus::Damaged;
    const uint8_t first = data[stream + position];
    const size_t length = ObjectLength(format, first);
    if (stream + position + length > data.size()) return CaveRecordStatus::Damaged;
    if (first == kEndOfStream) break;
    position += length;
  }
  return CaveRecordStatus::Ok;
}

bool Cave::ParseCaveRecord(int caveIndexToParse) {
  if (CheckCaveRecord(caveIndexToParse) != CaveRecordStatus::Ok) return false;
  const uint8_t* data = caveSetData.data();
  const size_t indexAt = 2 + 2 * static_cast<size_t>(caveIndexToParse);
  const uint8_t* record = data + kHeaderSize + (data[indexAt] | (data[indexAt + 1] << 8));
  CaveParameters parsed;
  auto copy = [](uint8_t* to, const uint8_t* from, int count) {
    for (int i = 0; i < count; ++i) to[i] = from[i];
  };
  if (data[1] == '1') {
    parsed.magicWallTime = record[1];
    parsed.jewelValue = record[2];
    parsed.extraJewelValue = record[3];
    copy(parsed.levelSeed, record + 4, 5);
    copy(parsed.levelJewels, record + 9, 5);
    copy(parsed.levelTime, record + 14, 5);
    copy(parsed.fillElement, record + 24, 4);
    copy(parsed.fillProbability, record + 28, 4);
    parsed.objectStream = static_cast<size_t>(record - data) + kFormat1FieldsSize;
  } else {
    parsed.magicWallTime = record[5];
    parsed.jewelValue = record[6];
    parsed.extraJewelValue = record[7];
    copy(parsed.levelTime, record + 8, 5);
    copy(parsed.levelJewels, record + 13, 5);
    copy(parsed.levelSeed, record + 18, 5);
    copy(parsed.fillProbability, record + 23, 4);
    copy(parsed.fillElement, record + 27, 4);
    parsed.objectStream = static_cast<size_t>(record - data) + kFormat2FieldsSize;
  }
  parameters = parsed;
  return true;
}

int Cave::NextRandom() {
  int seed1 = randomState >> 8;
  int seed2 = randomState & 0xFF;
  const int a = (seed1 & 1) * 128;
  const int b = (seed2 >> 1) & 0x7F;
  int r = seed2 + (seed2 & 1) * 128;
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
  for (int index = width; index < width * (height - 1); ++index) {
    const int r = NextRandom();
    if (++steps == kFillSteps) stateAfterFillSteps = randomState;
    int code = kEarthCode;
    for (int k = 0; k < 4; ++k) {
      if (r < parameters.fillProbability[k]) code = parameters.fillElement[k];
    }
    PutRaw(index, code);
  }
  if (steps > kFillSteps) randomState = stateAfterFillSteps;
  for (; steps < kFillSteps; ++steps) NextRandom();
}

// ---- Drawing primitives -------------------------------------------------------------------

void Cave::PutRaw(int position, int code) {
  if (position >= 0 && position < kRawGridSize) rawGrid[position] = static_cast<uint8_t>(code);
}

namespace {
bool PassesStartTest(const Cave& cave, int x, int y) {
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
    if (position < 0 || position >= width * height) break;
  }
}

void Cave::DrawRectangle(int code, int x, int y, int rectWidth, int rectHeight) {
  if (!PassesStartTest(*this, x, y)) return;
  DrawLine(code, x, y, rectWidth - 1, kDirRight);
  DrawLine(code, x, y, rectHeight - 1, kDirDown);
  DrawLine(code, x, y + rectHeight - 1, rectWidth, kDirRight);
  DrawLine(code, x + rectWidth - 1, y, rectHeight - 1, kDirDown);
}

void Cave::DrawFilledRectangle(int code, int x, int y, int rectWidth, int rectHeight,
                               int fillCode) {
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
      if (position < 0 || position > width * height) break;
      PutRaw(position, code);
    }
  }
}

void Cave::AddBeside(int findCode, int offset, int putCode) {
  for (int index = 0; index < width * height; ++index) {
    if (rawGrid[index] != findCode) continue;
    const int target = index + offset;
    if (target >= 0 && target <= width * height) PutRaw(target, putCode);
  }
}

// ---- Object streams -------------------------------------------------------------------------

void Cave::DecodeObjects() {
  const size_t stream = parameters.objectStream;
  if (caveSetData.size() < 2) return;
  const char format = static_cast<char>(caveSetData[1]);
  for (size_t position = 0; position < kObjectStreamLimit;) {
    if (stream + position >= caveSetData.size()) return;
    const uint8_t* object = caveSetData.data() + stream + position;
    const size_t length = ObjectLength(format, object[0]);
    if (stream + position + length > caveSetData.size()) return;  // checked before, kept safe
    if (object[0] == kEndOfStream) return;
    if (format == '1') {
      const int code = object[0] & 0x3F;
      const int x = object[1];
      const int y = object[2] - 2;  // stored rows are two higher than grid rows
      switch (object[0] >> 6) {
        case 0: DrawPoint(code, x, y); break;
        case 1: DrawLine(code, x, y, object[3], StreamDirection(object[4])); break;
        case 2: DrawFilledRectangle(code, x, y, object[3], object[4], object[5]); break;
        case 3: DrawRectangle(code, x, y, object[3], object[4]); break;
      }
    } else {
      switch (object[0]) {
        case 0:
          DrawLine(object[1], object[3], object[2], object[5], StreamDirection(object[4] >> 1));
          break;
        case 1: DrawRectangle(object[1], object[3], object[2], object[5], object[4]); break;
        case 2:
          DrawFilledRectangle(object[1], object[3], object[2], object[5], object[4], object[6]);
          break;
        case 3: DrawPoint(object[1], object[3], object[2]); break;
        case 4:
          DrawRaster(object[1], object[3], object[2], object[5], object[4], object[7], object[6]);
          break;
        case 6: AddBeside(object[1], static_cast<int8_t>(object[3]), object[2]); break;
        case 7: slimeMask = object[1]; break;
        default: break;
      }
    }
    position += length;
  }
}

// ---- Cells ----------------------------------------------------------------------------------

void Cave::BuildCells(int caveIndexToBuild, int levelToBuild) {
  assert(levelToBuild >= 0 && levelToBuild < 5);
  cells.assign(static_cast<size_t>(width) * height, CaveCell{});
  for (int index = 0; index < width * height; ++index) {
    const int code = rawGrid[index] < 64 ? rawGrid[index] : 0;
    const CodeMapping& mapping = kCodeMap[code];
    CaveCell& cell = cells[index];
    cell.tile = mapping.element;
    cell.dir = mapping.dir;
    cell.falling = mapping.falling;
    cell.born = mapping.born;
    cell.angle = mapping.element == Boulder ? RandomBoulderAngle() : 0.0;
    if (mapping.element == Entrance) {
      heroX = index % width;
      heroY = index / width;
    }
  }
  tickFraction = 0.0;
  elapsedTicks = 0.0;
  timeLeft = parameters.levelTime[levelToBuild];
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

bool Cave::StartCave(int caveIndexToStart, int levelToStart) {
  if (levelToStart < 0 || levelToStart >= 5) return false;
  if (!ParseCaveRecord(caveIndexToStart)) return false;
  SetSize(kPlayWidth, kPlayHeight);
  slimeMask = 0;
  RandomFill(levelToStart);
  DrawRectangle(kBorderCode, 0, 0, width, height);
  DecodeObjects();
  BuildCells(caveIndexToStart, levelToStart);
  return true;
}
