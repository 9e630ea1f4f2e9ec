// Builds the tiny cave set: the 42-byte header with its index, then twenty equal-sized records.
#include "tests/game/TinyCaveSet.h"

#include <cstdio>

namespace {

// Builds a whole cave file in memory and can also write it to disk. The two magic bytes and twenty
// 16-bit offsets come first, then twenty records, each a header padded with zeros and an object
// stream padded with 0xFF. The caves differ only in their jewel targets and fill seeds, so a test
// can tell from these which record and level were read.
constexpr size_t kRecordHeader = 31;
constexpr size_t kStreamSize = 208;
constexpr size_t kRecordSize = kRecordHeader + kStreamSize;

}  // namespace

int TinyJewelsNeeded(int caveIndex, int level) {
  // Level 0 gives 1 to 20, level 1 gives 21 to 40, and so on; the largest, 100, still fits the
  // record's byte.
  return 1 + caveIndex + 20 * level;
}

void AddPoint(std::vector<uint8_t>& objects, uint8_t code, int row, int column) {
  objects.insert(objects.end(), {3, code, static_cast<uint8_t>(row), static_cast<uint8_t>(column)});
}

std::vector<uint8_t> TinyCaveSet(const std::vector<uint8_t>& objects, int boulderChance) {
  std::vector<uint8_t> file = {'B', '2'};
  for (int cave = 0; cave < 20; ++cave) {
    // Offsets count from the end of the index, low byte first: cave 19 starts at 19 * 239 = 4541,
    // stored as BD 11.
    size_t offset = cave * kRecordSize;
    file.push_back(static_cast<uint8_t>(offset & 0xFF));
    file.push_back(static_cast<uint8_t>(offset >> 8));
  }
  for (int cave = 0; cave < 20; ++cave) {
    std::vector<uint8_t> record(kRecordSize, 0xFF);
    for (size_t i = 0; i < kRecordHeader; ++i) record[i] = 0;
    record[5] = 10;  // magic wall time
    record[6] = 5;   // jewel value
    record[7] = 8;   // extra jewel value
    for (int level = 0; level < 5; ++level) {
      record[8 + level] = static_cast<uint8_t>(150 - 10 * level);  // cave time
      record[13 + level] = static_cast<uint8_t>(TinyJewelsNeeded(cave, level));
      record[18 + level] = static_cast<uint8_t>(7 + cave + level);  // fill seed
    }
    record[23] = static_cast<uint8_t>(boulderChance);
    record[27] = kCodeBoulder;
    std::vector<uint8_t> stream;
    AddPoint(stream, kCodeEntrance, 2, 2);
    stream.insert(stream.end(), objects.begin(), objects.end());
    // At most 207 bytes are copied, so the last 0xFF stays as the end byte; a longer stream is
    // cut.
    for (size_t i = 0; i < stream.size() && i + 1 < kStreamSize; ++i) {
      record[kRecordHeader + i] = stream[i];
    }
    file.insert(file.end(), record.begin(), record.end());
  }
  return file;
}

bool WriteTinyCaveSet(const std::string& path, const std::vector<uint8_t>& objects,
                      int boulderChance) {
  std::vector<uint8_t> bytes = TinyCaveSet(objects, boulderChance);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose runs first so that the file is closed after a short write too.
  return std::fclose(file) == 0 && written;
}
