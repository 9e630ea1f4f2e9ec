// Loads the cave set to play, checking a set named on the command line first.
#include "app/CaveSetChoice.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/ProgramFolders.h"

std::string CaveSetDamage(const std::vector<uint8_t>& data) {
  Cave check;
  check.caveSetData = data;
  for (int index = 0; index < kCaveSetRecords; ++index) {
    switch (check.CheckCaveRecord(index)) {
      case CaveRecordStatus::Ok: break;
      case CaveRecordStatus::NotACaveSet: return "not a B1 or B2 cave set";
      default: return std::string("cave ") + static_cast<char>('A' + index) + " is damaged";
    }
  }
  return "";
}

namespace {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data, std::string& why) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = errno != 0 ? std::strerror(errno) : "cannot be opened";
    return false;
  }
  data.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    why = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace

CaveSetChoice LoadCaveSetFor(Cave& cave, const std::string& requested, const char* configured) {
  CaveSetChoice choice;
  if (!requested.empty()) {
    std::vector<uint8_t> data;
    std::string why;
    if (ReadWholeFile(requested, data, why)) why = CaveSetDamage(data);
    if (why.empty()) {
      cave.caveSetData = std::move(data);
      choice.path = requested;
      return choice;
    }
    choice.warning = "the cave set \"" + requested + "\" cannot be played (" + why +
                     "); playing \"" + configured + "\"";
  }
  cave.LoadCaveSet(DataFile(configured).c_str());
  choice.path = configured;
  return choice;
}
