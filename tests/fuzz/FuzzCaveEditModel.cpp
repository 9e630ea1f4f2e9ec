// Fuzz target: the cave editor's model on arbitrary cave set bytes. Every cave the decoder can
// read loads; written back into the set it decodes to the same grid at every level, its record
// reloads to the same objects, and an edit and its undo leave the record as it was.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/editor/CaveEditModel.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> set(data, data + size);
  for (int index = 0; index < kCaveSetRecords; ++index) {
    CaveEditModel model;
    std::string error;
    if (!model.Load(set, index, error)) continue;
    const std::vector<uint8_t> merged = model.MergedInto(set);
    Cave original, rebuilt;
    original.caveSetData = set;
    rebuilt.caveSetData = merged;
    for (int level = 0; level < 5; ++level) {
      Check(original.DecodeRawGrid(index, level) && rebuilt.DecodeRawGrid(index, level));
      Check(std::memcmp(original.rawGrid, rebuilt.rawGrid, 40 * 22) == 0);
    }
    CaveEditModel reread;
    Check(reread.Load(merged, index, error) && reread.Objects() == model.Objects());
    const std::vector<uint8_t> before = model.RecordBytes();
    if (model.Insert(0, {.kind = CaveObjectKind::Point, .code = 1, .x = 3, .y = 3}).done) {
      Check(model.Undo() && model.RecordBytes() == before);
    }
    model.LastWriters(index % 5);
  }
  return 0;
}
