// The menus' shared pieces.
#include "app/screens/MenuContext.h"

#include "app/CaveSetChoice.h"
#include "app/GameControl.h"
#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"
#include "platform/window/GlWindow.h"
#include "ui/UiLayer.h"

// Carries out what the menu screens share: the panels' frame, the caves' names, starting a cave,
// switching the set and binding keys. The flag panelsBegun pairs one BeginFrame with one EndFrame
// however many screens draw. Names are found by the hash of a cave's record, so the set's data and
// the names must belong together, and SwitchSet replaces both.
void MenuContext::BeginPanels() {
  if (panelsBegun) return;
  // The pointer as the X server has it, as the editor reads it: SDL's own cache misses moves
  // that send no raw motion, and a move is what makes the entry under it the choice.
  GlWindow& window = GlWindow::Instance();
  const ImVec2 pointer(static_cast<float>(window.pointerX), static_cast<float>(window.pointerY));
  ui.BeginFrame(&window.gamepad, &pointer);
  panelsBegun = true;
}

void MenuContext::EndPanels() {
  if (!panelsBegun) return;
  ui.EndFrame();
  panelsBegun = false;
}

std::string MenuContext::CaveName(int caveIndex) const {
  Cave probe;
  probe.caveSetData = world.cave.caveSetData;
  const std::vector<uint8_t> record = probe.CaveRecordBytes(caveIndex);
  if (record.empty()) return "";
  auto found = names.find(Sha256Hex(record.data(), record.size()));
  return found == names.end() ? "" : found->second;
}

void MenuContext::StartCave(int caveIndex, int level) {
  GameControl::StartCave(world.cave, caveIndex, level, &world.replays);
}

bool MenuContext::SwitchSet(const std::string& path, std::string* why) {
  std::vector<uint8_t> bytes;
  const FileRead read = ReadOutsideFile(path, kCaveSetFileLimit, ReadFrom::Game, &bytes);
  *why = read ? CaveSetDamage(bytes) : DescribeFileRead(path, read);
  // The world is untouched up to here, so a failed read or a damaged set leaves the old one in
  // play. On success the text is empty, which also clears an earlier reason.
  if (!why->empty()) return false;
  world.cave.caveSetData = std::move(bytes);
  world.caveSetPath = path;
  world.replays.Open(".", path, world.cave);
  names = LoadCaveNames(NamesBeside(path));
  Logger::Instance().Info("Playing the cave set \"%s\"", path.c_str());
  return true;
}

std::string NamesBeside(const std::string& setPath) {
  const size_t slash = setPath.rfind('/');
  // The slash is kept: "caves/x/a.cav" gives "caves/x/" before the file name, while a path without
  // a slash gives the bare file name.
  return (slash == std::string::npos ? std::string() : setPath.substr(0, slash + 1)) +
         kCaveNamesFileName;
}

void MenuContext::LogScreen(const char* name) {
  if (name == nullptr || lastLogged == name) return;
  lastLogged = name;
  Logger::Instance().Info("Screen: %s", name);
}

void MenuContext::ApplyKeyBindings(const KeyBindings& bound) {
  keys = bound;
  // Entry i is bound to bound.keys[i], so this order must match the order of the keys in
  // KeyBindings.
  constexpr Action kActions[kBoundActionCount] = {
      Action::MoveUp, Action::MoveDown, Action::MoveLeft, Action::MoveRight,
      Action::Snap,   Action::Restart,  Action::Pause};
  for (int i = 0; i < kBoundActionCount; ++i) actions.BindKey(kActions[i], bound.keys[i]);
}
