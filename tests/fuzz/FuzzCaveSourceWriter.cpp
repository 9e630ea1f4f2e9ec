// Fuzz target: cave-source on arbitrary cave set bytes. For every cave that the decoder can
// read, the writer must hand back a source that compiles to the bytes the decoder reads; it
// compares them itself, and a mismatch is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/CaveSourceWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> set(data, data + size);
  for (int cave = 0; cave < kCaveSetRecords; ++cave) {
    WrittenCaveSource source;
    std::string error;
    if (WriteCaveSource(set, cave, "Fuzz", source, error)) continue;
    if (error.find("does not compile back") != std::string::npos) __builtin_trap();
  }
  return 0;
}
