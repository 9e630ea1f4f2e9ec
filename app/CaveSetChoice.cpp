// Loads the cave set to play, checking a set named on the command line first.
#include "app/CaveSetChoice.h"

#include "platform/core/ProgramFolders.h"
#include "platform/core/SafeFile.h"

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

CaveSetChoice LoadCaveSetFor(Cave& cave, const std::string& requested, const char* configured) {
  CaveSetChoice choice;
  if (!requested.empty()) {
    std::vector<uint8_t> data;
    const FileRead read = ReadOutsideFile(requested, kCaveSetFileLimit, ReadFrom::Game, &data);
    const std::string why = read ? CaveSetDamage(data) : FileReadProblem(read);
    if (why.empty()) {
      cave.caveSetData = std::move(data);
      choice.path = requested;
      return choice;
    }
    choice.warning = "the cave set \"" + requested + "\" cannot be played (" + why +
                     "); playing \"" + configured + "\"";
  }
  if (const FileRead read = cave.LoadCaveSet(DataFile(configured).c_str());
      !read && read.failure != ReadFailure::Missing) {
    const std::string unread =
        "the cave set \"" + std::string(configured) + "\" of \"gx.cfg\" " + FileReadProblem(read);
    choice.warning = choice.warning.empty() ? unread : choice.warning + "; " + unread;
  }
  choice.path = configured;
  return choice;
}
