// Watching a given replay.
#include "app/screens/ReplayWatching.h"

#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "replay/ReplaySet.h"

// `why` doubles as the state of the whole chain: empty means no step has failed so far, and each
// failure fills it. That is why it is cleared first and tested again before the replay starts.
bool WatchGivenReplay(MenuContext& menus, const std::string& path, std::string* why) {
  why->clear();
  std::string text, error;
  Replay replay;
  const FileRead read = ReadOutsideFile(path, kReplayFileLimit, ReadFrom::Game, &text);
  if (!read) {
    *why = DescribeFileRead(path, read);
  } else if (!ParseReplay(text, &replay, &error)) {
    *why = path + " is damaged (" + error + ")";
  } else if (replay.setSha != menus.world.replays.SetSha()) {
    // Reached only when the replay belongs to another set than the one in play. A switch made here
    // is not undone if the replay then fails to start.
    std::string setPath;
    std::vector<uint8_t> bytes;
    if (FindReplaySet(path, replay, &setPath, &bytes, why)) menus.SwitchSet(setPath, why);
  }
  if (why->empty() && !menus.world.replays.Watch(menus.world.cave, replay, ReplayKind::WatchReplay,
                                                 "WATCHING A REPLAY - ARROWS, D OR R TAKE OVER")) {
    *why = "the replay's cave does not start";
  }
  if (why->empty()) return true;
  Logger::Instance().Error("The replay \"%s\" cannot be watched: %s", path.c_str(), why->c_str());
  return false;
}
