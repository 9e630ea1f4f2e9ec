// gravlox-tool cave-hash: the SHA-256 of a cave set file and of each of its cave records, which
// name a cave in replays, records and solutions.txt whatever set holds it.
#include <cstdio>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "platform/core/Sha256.h"
#include "tools/CaveToolSupport.h"
#include "tools/ToolCommand.h"

namespace {

int Run(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: gravlox-tool cave-hash SET\n", stderr);
    return kToolUsageError;
  }
  Cave cave;
  if (!LoadCaveSetArgument(cave, argv[1])) return kToolFailed;
  if (cave.CheckCaveRecord(0) == CaveRecordStatus::NotACaveSet) {
    std::fprintf(stderr, "'%s' is not a cave set file (no B1 or B2 header)\n", argv[1]);
    return kToolFailed;
  }
  std::printf("set %s\n", Sha256Hex(cave.caveSetData.data(), cave.caveSetData.size()).c_str());
  for (int index = 0; index < 20; ++index) {
    const std::vector<uint8_t> record = cave.CaveRecordBytes(index);
    if (record.empty()) {
      std::printf("%c damaged\n", 'A' + index);
    } else {
      std::printf("%c %s\n", 'A' + index, Sha256Hex(record.data(), record.size()).c_str());
    }
  }
  return std::fflush(stdout) == 0 ? kToolOk : kToolFailed;
}

}  // namespace

const ToolCommand kCaveHashCommand{"cave-hash", "SET",
                                   "prints the SHA-256 of the set and of each cave record", &Run};
