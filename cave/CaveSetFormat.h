// The cave set file format, written down once: the file header, where each record format keeps
// its fields, and the drawing objects of both object streams with their byte sizes. The decoder
// reads records through it and the cave source compiler writes them through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint8_t kCaveSetMagic = 'B';  // byte 0 of every cave set file
constexpr uint8_t kCaveFormat1 = '1';   // byte 1: the record format
constexpr uint8_t kCaveFormat2 = '2';
constexpr int kCaveSetRecords = 20;             // caves A .. T
constexpr size_t kCaveSetHeaderBytes = 42;      // "B", the format byte, twenty 16-bit offsets
constexpr size_t kCaveObjectStreamBytes = 208;  // objects that start before this are decoded
constexpr uint8_t kCaveStreamEnd = 0xFF;        // a first byte that ends the stream (both formats)
constexpr size_t kCaveLevels = 5;               // seeds, jewels needed and times, one per level
constexpr size_t kCaveFillSlots = 4;            // random-fill elements and probabilities

inline bool IsCaveFormat(uint8_t format) {
  return format == kCaveFormat1 || format == kCaveFormat2;
}

// Where a record format keeps its fields, counted from the record's start. All are bytes.
struct CaveRecordLayout {
  size_t fieldBytes;  // the object stream starts here
  size_t magicWallTime;
  size_t jewelValue;
  size_t extraJewelValue;
  size_t levelTime;        // kCaveLevels bytes, level 1 first
  size_t levelJewels;      // kCaveLevels bytes
  size_t levelSeed;        // kCaveLevels bytes
  size_t fillProbability;  // kCaveFillSlots bytes
  size_t fillElement;      // kCaveFillSlots bytes, cave-file codes
  size_t unusedCount;      // field bytes the game never reads ...
  size_t unused[6];        // ... and where they are, in record order

  constexpr size_t RecordBytes() const { return fieldBytes + kCaveObjectStreamBytes; }
};

// Format 1 keeps seeds, jewels and times, then elements before probabilities; format 2 keeps
// times, jewels and seeds, then probabilities before elements.
constexpr CaveRecordLayout kCaveFormat1Layout{
    32, 1, 2, 3, 14, 9, 4, 28, 24, 6, {0, 19, 20, 21, 22, 23}};
constexpr CaveRecordLayout kCaveFormat2Layout{31, 5, 6, 7, 8, 13, 18, 23, 27, 5, {0, 1, 2, 3, 4}};

inline const CaveRecordLayout& CaveLayoutOf(uint8_t format) {
  return format == kCaveFormat1 ? kCaveFormat1Layout : kCaveFormat2Layout;
}

// Offset in the file of record `caveIndex` (0 .. 19); `file` holds at least the header.
inline size_t CaveRecordStart(const uint8_t* file, int caveIndex) {
  const size_t at = 2 + 2 * static_cast<size_t>(caveIndex);
  return kCaveSetHeaderBytes + (file[at] | (static_cast<size_t>(file[at + 1]) << 8));
}

// What a cave-file code turns into when the cells are built: element, initial dir, falling and
// born flags. The raw grid, the objects and the random fill use codes 0 .. 63.
struct CaveCodeMapping {
  uint8_t element;
  uint8_t dir;
  uint8_t falling;
  uint8_t born;
};
const CaveCodeMapping& CaveCodeMappingOf(uint8_t rawValue);  // 64 or more reads as code 0

// ---- Drawing objects ------------------------------------------------------------------------

enum class CaveObjectKind : uint8_t {
  Point,
  Line,
  Rectangle,
  FilledRectangle,
  Raster,     // format 2 only
  AddBeside,  // format 2 only
  SlimeMask,  // format 2 only
  Skipped,    // a format 2 opcode the decoder steps over, one byte
  End,        // the end byte
};

// Format 1: the first byte's top two bits give the kind and its low six bits the element;
// stored rows are two higher than grid rows.
constexpr uint8_t kFormat1Point = 0;
constexpr uint8_t kFormat1Line = 1;
constexpr uint8_t kFormat1FilledRectangle = 2;
constexpr uint8_t kFormat1Rectangle = 3;
constexpr size_t kFormat1ObjectBytes[4] = {3, 5, 6, 5};  // by the kind bits above
constexpr int kFormat1RowBias = 2;

// Format 2: an opcode byte, then the operands, rows before columns. The line's direction is
// stored doubled and the beside object's offset is a signed byte.
constexpr uint8_t kFormat2Line = 0;             // code, y, x, direction * 2, length
constexpr uint8_t kFormat2Rectangle = 1;        // code, y, x, height, width
constexpr uint8_t kFormat2FilledRectangle = 2;  // code, y, x, height, width, fill code
constexpr uint8_t kFormat2Point = 3;            // code, y, x
constexpr uint8_t kFormat2Raster = 4;           // code, y, x, rows, count per row, stepY, stepX
constexpr uint8_t kFormat2AddBeside = 6;        // find code, put code, offset
constexpr uint8_t kFormat2SlimeMask = 7;        // mask
size_t Format2ObjectBytes(uint8_t opcode);      // 1 for the end byte and skipped opcodes

// Bytes of the object whose first byte is `first` in a stream of `format`; 1 for the end byte.
size_t CaveObjectBytes(uint8_t format, uint8_t first);

// One drawing object with its operands as the decoder draws them.
struct CaveObject {
  CaveObjectKind kind = CaveObjectKind::End;
  int code = 0;       // the element drawn, a cave-file code; AddBeside: the element looked for;
                      // Skipped: the opcode byte
  int x = 0;          // the start's column ...
  int y = 0;          // ... and row (format 1: the stored row less 2, so it can be below 0)
  int length = 0;     // Line
  int direction = 0;  // Line: 0 up, clockwise by 45 degrees; above 7 draws in place
  int width = 0;      // Rectangle, FilledRectangle
  int height = 0;
  int fillCode = 0;     // FilledRectangle: the inside; AddBeside: the element put
  int countPerRow = 0;  // Raster
  int rows = 0;
  int stepX = 0;
  int stepY = 0;
  int offset = 0;  // AddBeside: the cell offset, -128 .. 127
  int mask = 0;    // SlimeMask

  bool operator==(const CaveObject&) const = default;
};

// Reads the object at `bytes`, which holds CaveObjectBytes(format, bytes[0]) bytes. Format 2
// loses the low bit of the line's direction byte.
CaveObject ReadCaveObject(uint8_t format, const uint8_t* bytes);
// Appends the object's bytes; false, appending nothing, when the format has no such object or
// a value does not fit its byte (format 1: elements below 64, and no first byte of 0xFF).
bool WriteCaveObject(uint8_t format, const CaveObject& object, std::vector<uint8_t>& out);

// Bytes of a stream that the decoder reads: up to and including the end byte, or to the end of
// the last object that starts before kCaveObjectStreamBytes. More than `available` when the
// walk runs past the bytes there are.
size_t CaveStreamBytesRead(uint8_t format, const uint8_t* stream, size_t available);
