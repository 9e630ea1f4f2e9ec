// What the game's frames share for the whole run, and the steps that the game's frame and the
// cave editor's frame both take.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/FrameTiming.h"
#include "app/GameControl.h"
#include "app/GameSound.h"
#include "app/ReplaySession.h"
#include "app/editor/CaveEditor.h"
#include "app/editor/EditorDrawing.h"
#include "app/editor/SolverChild.h"
#include "cave/Cave.h"
#include "geometry/Matrix4.h"
#include "platform/core/HeapRelease.h"
#include "render/Camera.h"
#include "render/CellAnimation.h"
#include "render/CellDrawer.h"
#include "render/Hud.h"
#include "ui/UiLayer.h"

// Once a second the pages the renderer's freed frame data left in the heap go back to the
// system, after a frame, when nothing of it is in flight.
constexpr double kHeapReleaseIntervalMs = 1000.0;

// Everything the frames share, for the whole run.
struct GameState {
  Cave cave;
  ReplaySession replays;
  GameControl control;
  FrameTiming timing;
  Camera camera;
  HeroHeading hero;
  JewelPhase jewel;
  CaveFlash flash;
  FpsCounter fps;
  FrameTimingReport timingReport;
  CellWalkStats cellStats;
  PointerPick pick;
  CellDrawer cellDrawer;
  HeapRelease heapRelease{kHeapReleaseIntervalMs};
  GameSound sound;
  uint8_t frameCounter = 0;  // wraps every 256 frames: the timing report's frame
  std::string caveSetPath;   // the set being played
  CaveEditor editor;
  bool testPlay = false;  // P in the editor: the edited cave in play, Escape goes back
  std::vector<uint8_t> setBeforeTest;
  CavePlayState playBeforeTest;
  SolverChild solver;  // "Solvable?"
  std::string solvedSetPath;
  EditorRect editorViewport;  // where the last editor frame drew the cave
  Matrix4 editorProjection;   // and with which projection, for the clicks of the next
  UiLayer ui;                 // the panels and menus, on the game's window
};

// The one state of the run, made at the first call and kept until the process ends.
GameState& State();

void ClearFrame();  // colour and depth, at the far depth
// F11's screenshot of this frame, then flush, finish and swap, timed on the report's frame.
void PresentFrame(GameState& state, bool timingFrame);
