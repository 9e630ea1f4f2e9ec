// Builds cave set files in memory for the cave tests.
#include "tests/cave/CaveSetBuilder.h"

#include <cstdio>
#include <stdexcept>

namespace {

// The code turns cave records into the bytes of a cave set file. The stream1 and stream2 helpers
// each encode one object through Bytes, which keeps the low eight bits of each value, and Objects
// joins them into a record's stream. BuildCaveSet then lays out every record with RecordBytes in
// the field order of the chosen format and puts the header with the offsets in front. WriteBytes
// stores the result on disk for tests that need a real file.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (int value : values) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

void Append(std::vector<uint8_t>& to, const uint8_t* from, int count) {
  to.insert(to.end(), from, from + count);
}

// Both formats hold the same fields in a different order, so the objects start at byte 32 in
// format 1 and at 31 in format 2. Any format other than '1' gets the second layout. No end byte is
// added after the objects; the caller supplies it.
std::vector<uint8_t> RecordBytes(char format, const TestCaveRecord& record) {
  std::vector<uint8_t> bytes;
  if (format == '1') {
    bytes = {record.unused[0], record.magicWallTime, record.jewelValue, record.extraJewelValue};
    Append(bytes, record.levelSeed, 5);
    Append(bytes, record.levelJewels, 5);
    Append(bytes, record.levelTime, 5);
    Append(bytes, record.unused + 1, 5);
    Append(bytes, record.fillElement, 4);
    Append(bytes, record.fillProbability, 4);
  } else {
    bytes = {record.unused[0], record.unused[1],     record.unused[2],  record.unused[3],
             record.unused[4], record.magicWallTime, record.jewelValue, record.extraJewelValue};
    Append(bytes, record.levelTime, 5);
    Append(bytes, record.levelJewels, 5);
    Append(bytes, record.levelSeed, 5);
    Append(bytes, record.fillProbability, 4);
    Append(bytes, record.fillElement, 4);
  }
  bytes.insert(bytes.end(), record.objects.begin(), record.objects.end());
  return bytes;
}

}  // namespace

std::vector<uint8_t> BuildCaveSet(char format, const std::vector<TestCaveRecord>& records) {
  std::vector<uint8_t> file(42, 0);  // "B", the format letter, then 20 little-endian offsets
  file[0] = 'B';
  file[1] = static_cast<uint8_t>(format);
  std::vector<uint8_t> body;
  // Exactly 20 offsets are written, so records past the twentieth are ignored.
  for (size_t i = 0; i < 20; ++i) {
    // Offsets count from the end of the 42-byte header and are taken before the record is
    // appended. A first format 2 record with 5 object bytes is 36 long, so the second offset is
    // 36.
    const size_t offset = i < records.size() ? body.size() : 0;
    file[2 + 2 * i] = static_cast<uint8_t>(offset & 0xFF);
    file[3 + 2 * i] = static_cast<uint8_t>(offset >> 8);
    if (i < records.size()) {
      const std::vector<uint8_t> bytes = RecordBytes(format, records[i]);
      body.insert(body.end(), bytes.begin(), bytes.end());
    }
  }
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  // Throwing makes the test fail here rather than later on a missing file.
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::vector<uint8_t> Objects(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const std::vector<uint8_t>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

namespace stream2 {
std::vector<uint8_t> Line(int code, int y, int x, int direction, int length) {
  // The first byte is the kind of object. Direction 3 is stored as 6.
  return Bytes({0, code, y, x, direction * 2, length});
}
std::vector<uint8_t> Rectangle(int code, int y, int x, int height, int width) {
  return Bytes({1, code, y, x, height, width});
}
std::vector<uint8_t> FilledRectangle(int code, int y, int x, int height, int width, int fill) {
  return Bytes({2, code, y, x, height, width, fill});
}
std::vector<uint8_t> Point(int code, int y, int x) {
  return Bytes({3, code, y, x});
}
std::vector<uint8_t> Raster(int code, int y, int x, int rows, int countPerRow, int stepY,
                            int stepX) {
  return Bytes({4, code, y, x, rows, countPerRow, stepY, stepX});
}
std::vector<uint8_t> AddBeside(int findCode, int putCode, int offset) {
  // A negative offset is stored as two's complement: -1 becomes 0xFF.
  return Bytes({6, findCode, putCode, offset & 0xFF});
}
std::vector<uint8_t> SlimeMask(int mask) {
  return Bytes({7, mask});
}
}  // namespace stream2

namespace stream1 {
std::vector<uint8_t> Point(int code, int x, int y) {
  // The top two bits of the first byte tell the kind and are clear for a point, so codes must stay
  // below 0x40. Row 4 is stored as 6.
  return Bytes({code, x, y + 2});
}
std::vector<uint8_t> Line(int code, int x, int y, int length, int direction) {
  // Length comes before direction here, the reverse of format 2.
  return Bytes({0x40 | code, x, y + 2, length, direction});
}
std::vector<uint8_t> FilledRectangle(int code, int x, int y, int width, int height, int fill) {
  return Bytes({0x80 | code, x, y + 2, width, height, fill});
}
std::vector<uint8_t> Rectangle(int code, int x, int y, int width, int height) {
  // Code 0x3F would give 0xFF, the same byte as End.
  return Bytes({0xC0 | code, x, y + 2, width, height});
}
}  // namespace stream1
