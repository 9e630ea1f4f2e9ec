// What the title and the menus share, handed to each of their screens when it is made: the
// game's world, the panels' layer, the run's progress, the caves' names and the stored
// solutions, and the way back down the stack when a menu is done (to the play, to the title, or
// into a new play from the title). Made by the game when `menu = 1`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "app/GameWorld.h"
#include "app/KeyBindings.h"
#include "app/RunProgress.h"
#include "app/menus/MenuKeys.h"
#include "app/menus/MenuList.h"
#include "platform/input/ActionInput.h"
#include "replay/CaveNames.h"
#include "replay/Solutions.h"

class UiLayer;

struct MenuContext {
  // Where the screens above the play or the title go once a menu is done: each pops on being
  // revealed until the one asked for is on top.
  enum class Unwind {
    None,
    ToPlay,     // back into the play below (a cave was chosen or restarted from the pause)
    ToTitle,    // Quit to title: the play ends its attempt and goes too
    StartPlay,  // the title starts the play on the cave chosen
  };

  MenuContext(GameWorld& shared, UiLayer& panels, ActionInput& frameActions)
      : world(shared), ui(panels), actions(frameActions) {}

  GameWorld& world;
  UiLayer& ui;
  ActionInput& actions;  // the frame's actions, whose keys the options rebind
  RunProgress progress;
  CaveNames names;
  std::vector<StoredSolution> solutions;
  GameOptions options;
  KeyBindings keys;  // as gx.cfg and the options have them
  Unwind unwind = Unwind::None;

  // The panels' frame: begun by the first screen that draws a panel this frame, ended (and
  // drawn) by the game after every screen drew.
  void BeginPanels();
  void EndPanels();

  std::string CaveName(int caveIndex) const;  // "" when the set's names are not known
  // Starts the run's cave (a new attempt; the replays told), keeping the run's score.
  void StartCave(int caveIndex, int level);
  // Plays the cave set at `path` from now on (no attempt may be running: from the title); its
  // replays, records and names are read. False, with the set as it was, when it is not sound.
  bool SwitchSet(const std::string& path, std::string* why);
  // "Screen: NAME" in the log, once for each change of the screen on top.
  void LogScreen(const char* name);
  // The keys of the moves, snap, restart and pause (gx.cfg's, or the options') into `keys` and
  // the frame's actions.
  void ApplyKeyBindings(const KeyBindings& bound);

 private:
  bool panelsBegun = false;
  std::string lastLogged;
};

// The names file beside a cave set: "cave-names.txt" in its folder.
std::string NamesBeside(const std::string& setPath);
