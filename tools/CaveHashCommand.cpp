// gravlox-tool cave-hash: the SHA-256 of a cave set file and of each of its cave records, which
// name a cave in replays, records and solutions.txt whatever set holds it.
#include <cstdio>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "platform/core/Sha256.h"
#include "tools/ToolCommand.h"

namespace {

int Run(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: gravlox-tool cave-hash SET\n", stderr);
    return kToolUsageError;
  }
  Cave cave;
  if (!cave.LoadCaveSet(argv[1])) {
    std::fprintf(stderr, "cannot read the cave set '%s'\n", argv[1]);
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
