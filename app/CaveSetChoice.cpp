// Loads the cave set to play: a set named on the command line first, then gx.cfg's, then the
// game's own (these two found as data files), each read through the reader of outside files and
// checked before it is played.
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

namespace {

// Why the set at `path` cannot be played ("" when it can); its bytes land in `data`.
std::string ReadPlayableSet(const std::string& path, std::vector<uint8_t>& data) {
  const FileRead read = ReadOutsideFile(path, kCaveSetFileLimit, ReadFrom::Game, &data);
  if (!read) return FileReadProblem(read);
  return CaveSetDamage(data);
}

std::string Quoted(const char* before, const std::string& path, const char* after) {
  return before + ("\"" + path + "\"") + after;
}

// One refused set, `what` naming it in full: a line for standard error and the log, and the
// HUD's shorter form, which names the file by its name alone.
void Refuse(CaveSetChoice& choice, const std::string& what, const std::string& path,
            const std::string& why, const std::string& playing) {
  std::string line = what + " cannot be played (" + why + ")";
  if (!playing.empty()) line += "; playing \"" + playing + "\"";
  choice.warnings.push_back(line);
  constexpr size_t kLongestNameShown = 28;  // the line fits across the smallest window
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > kLongestNameShown) name = name.substr(0, kLongestNameShown - 3) + "...";
  choice.notice =
      (playing.empty() ? "NO CAVE SET TO PLAY: " : "CAVE SET NOT PLAYED: ") + name + " " + why;
}

}  // namespace

CaveSetChoice LoadCaveSetFor(Cave& cave, const std::string& requested,
                             const ConfiguredCaveSet& configured) {
  CaveSetChoice choice;
  std::vector<uint8_t> data;
  auto play = [&](const std::string& path) {
    cave.caveSetData = std::move(data);
    choice.path = path;
    return choice;
  };
  if (!requested.empty()) {
    const std::string why = ReadPlayableSet(requested, data);
    if (why.empty()) return play(requested);
    Refuse(choice, Quoted("the cave set ", requested, ""), requested, why, configured.name);
  }
  // A name cut to fit the setting is not the set the player named, whatever file has it.
  const std::string why = configured.nameCut ? "its name is longer than 79 characters"
                                             : ReadPlayableSet(DataFile(configured.name), data);
  if (why.empty()) return play(configured.name);
  data.clear();
  if (configured.name == configured.gamesOwn) {
    Refuse(choice, Quoted("the cave set ", configured.name, " named in gx.cfg"), configured.name,
           why, "");
    return play(configured.name);  // nothing else to play: the cave stays empty
  }
  Refuse(choice, Quoted("the cave set ", configured.name, " named in gx.cfg"), configured.name, why,
         configured.gamesOwn);
  const std::string ownWhy = ReadPlayableSet(DataFile(configured.gamesOwn), data);
  if (!ownWhy.empty()) {
    data.clear();
    Refuse(choice, Quoted("the game's own cave set ", configured.gamesOwn, ""), configured.gamesOwn,
           ownWhy, "");
  }
  return play(configured.gamesOwn);
}
