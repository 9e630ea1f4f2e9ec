// Test helper: builds cave set files in memory (both record formats) from record fields and
// object streams written with small helpers, so the tests store no binaries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestCaveRecord {
  uint8_t magicWallTime = 0;
  uint8_t jewelValue = 0;
  uint8_t extraJewelValue = 0;
  uint8_t levelSeed[5] = {};
  uint8_t levelJewels[5] = {};
  uint8_t levelTime[5] = {};
  uint8_t fillElement[4] = {};
  uint8_t fillProbability[4] = {};
  // Bytes the game never reads: format 1 keeps them at 0 and 19 .. 23, format 2 at 0 .. 4.
  uint8_t unused[6] = {};
  std::vector<uint8_t> objects;  // the object stream as stored, end byte included if wanted
};

// A file of format '1' or '2' holding the given records (at most 20); caves without a record
// of their own point at the first record.
std::vector<uint8_t> BuildCaveSet(char format, const std::vector<TestCaveRecord>& records);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Format 2 objects (rows before columns, as stored).
namespace stream2 {
std::vector<uint8_t> Line(int code, int y, int x, int direction, int length);  // stores dir*2
std::vector<uint8_t> Rectangle(int code, int y, int x, int height, int width);
std::vector<uint8_t> FilledRectangle(int code, int y, int x, int height, int width, int fill);
std::vector<uint8_t> Point(int code, int y, int x);
std::vector<uint8_t> Raster(int code, int y, int x, int rows, int countPerRow, int stepY,
                            int stepX);
std::vector<uint8_t> AddBeside(int findCode, int putCode, int offset);
std::vector<uint8_t> SlimeMask(int mask);
inline std::vector<uint8_t> End() {
  return {0xFF};
}
}  // namespace stream2

// Format 1 objects (y is the grid row; the stored row is y + 2).
namespace stream1 {
std::vector<uint8_t> Point(int code, int x, int y);
std::vector<uint8_t> Line(int code, int x, int y, int length, int direction);
std::vector<uint8_t> FilledRectangle(int code, int x, int y, int width, int height, int fill);
std::vector<uint8_t> Rectangle(int code, int x, int y, int width, int height);
inline std::vector<uint8_t> End() {
  return {0xFF};
}
}  // namespace stream1

// Concatenates object byte strings.
std::vector<uint8_t> Objects(std::initializer_list<std::vector<uint8_t>> parts);
