// What the game's screens share for the whole run: the cave, the replays, the sound, the camera,
// the renderer and the player's settings of play. The game makes it at start-up and hands it to
// each screen when the screen is made; nothing reaches it through a global.
#pragma once

#include <string>

#include "app/FrameTiming.h"
#include "app/GameControl.h"
#include "app/GameSound.h"
#include "app/ReplaySession.h"
#include "app/editor/CaveEditor.h"
#include "app/editor/SolverChild.h"
#include "cave/Cave.h"
#include "render/Camera.h"
#include "render/CellAnimation.h"
#include "render/CellDrawer.h"
#include "render/Hud.h"
#include "replay/HighScores.h"
#include "ui/UiLayer.h"

struct GameWorld {
  Cave cave;
  std::string caveSetPath;  // the set being played
  ReplaySession replays;
  HighScoreKeeper highScores;  // the arcade runs' table, true to their .run files
  GameSound sound;
  // The player's settings of play (slow motion, step mode, mute, the debug overlay) and the
  // hero's move request: the same in a test play as in the play it interrupts.
  GameControl control;
  Camera camera;
  CellDrawer cellDrawer;    // the renderer of the cave's cells
  CellWalkStats cellStats;  // what its last drawing culled and drew, for the debug overlay
  HeroHeading hero;         // the hero model's turn
  JewelPhase jewel;         // the jewel texture's scroll, also in the editor
  FrameTiming timing;       // the main loop's clock, which F1 changes
  FpsCounter fps;           // frames a second, on the HUD
  HudSize hudSize;          // the HUD's size: its own, or grown with the window (`hudScale = auto`)
  FrameTimingReport timingReport;  // measured where the frame is presented
  CaveEditor editor;   // kept between openings: edits closed without saving come back at F4
  SolverChild solver;  // "Solvable?"
  UiLayer ui;          // the panels and menus, on the game's window
};
