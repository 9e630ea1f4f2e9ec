// The play screen's control steps, on the frame's actions: reading them (the hero's move request
// and the settings of play), running the cave's ticks with the replay's hooks, then the choice of
// cave and level they asked for. Works on the actions, the cave and the camera it is given, so a
// test can drive it without a window.
#pragma once

#include <cstdint>

#include "app/DirectionInput.h"
#include "app/FrameTiming.h"
#include "app/ReplaySession.h"
#include "cave/Cave.h"
#include "platform/input/ActionInput.h"
#include "render/Camera.h"

// What the player asked of the play this frame, read once at the frame's start.
struct PlayCommands {
  bool stepTick = false;  // W: in step mode, run up to the next tick
  bool stepMode = false;  // Q
  bool watch = false;     // D (watchOwnBest: with Shift)
  bool watchOwnBest = false;
  bool nextCave = false;   // S
  bool restart = false;    // R
  bool nextLevel = false;  // Return
  bool leaveCave = false;  // Z
  int dropHeroCell = -1;   // F2 over a cell of the cave: that cell
};

struct GameControl {
  // Step 1: the frame's actions. The move request reaches the cave (unless a watched replay
  // holds it), and the settings act at once: slow motion, debug overlay, zoom, the debug jewels,
  // mute, the timing mode (`syncro` and `timing`). The rest is returned for the later steps.
  // `pointerCell` is the cell under the pointer (-1: none): F2 waits while it rests off the cave.
  PlayCommands ReadActions(ActionInput& actions, Cave& cave, Camera& camera, int32_t& syncro,
                           FrameTiming& timing, int pointerCell);
  // The frame's elapsed time as the cave sees it: slowed down in slow motion.
  double PlayTime(double deltaMs) const {
    return slowMotion ? deltaMs / kSlowMotionDivisor : deltaMs;
  }
  // Step 2: the cave's ticks over `deltaMs` (after slow motion), with the replay's hooks; in
  // step mode one tick, then a halt until W. True when a tick ran (its events are in cave.events).
  bool RunTicks(const PlayCommands& commands, Cave& cave, double deltaMs);
  // Step 3: the cave and level the player chose, and the debug keys that change the cave. True
  // when a cave started (arm the background flash).
  bool ApplyCaveChoice(const PlayCommands& commands, Cave& cave);

  // After the flash update: the next cave once the exit is reached. True when it started one.
  static bool ApplyCaveProgression(Cave& cave, ReplaySession* replays = nullptr);
  // Starts a cave with the replays told before and after (when there are any).
  static bool StartCave(Cave& cave, int caveIndex, int level, ReplaySession* replays);

  static constexpr double kSlowMotionDivisor = 30.0;

  DirectionInput direction;
  bool slowMotion = false;           // E: elapsed time divided by 30
  bool debugOverlay = false;         // backquote
  bool stepHalt = true;              // no advance until W, or until continuous running clears it
  bool continuousRun = true;         // Q off: every tick halts the game until W
  ReplaySession* replays = nullptr;  // records every attempt and plays watched ones; may be none
  bool soundMuted = false;           // M (or the gamepad's Y): the sound effects are silent
  // An arcade run: the debug keys, the cave choices (S, Return, Z, D, Shift+D), step mode and
  // slow motion do nothing, and R leaves the restart to the run (`restartAsked`), which costs
  // a life.
  bool arcade = false;
  bool restartAsked = false;  // R in an arcade run, until the run takes it

 private:
  void ReadMoveRequest(const ActionInput& actions, Cave& cave);
  PlayCommands ArcadeCommands(ActionInput& actions);  // takes what an arcade run ignores
};
