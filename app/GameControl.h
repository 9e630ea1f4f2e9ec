// The game's keys, read once a frame from the key table: the direction keys become the hero's
// move request, and the control keys change the speed of play, the cave and level, the zoom and
// the debug aids, and advance the cave. Works on the key table, the cave and the camera it is
// given, so a test can drive it without a window.
#pragma once

#include <cstdint>

#include "app/DirectionInput.h"
#include "app/FrameTiming.h"
#include "app/ReplaySession.h"
#include "cave/Cave.h"
#include "render/Camera.h"

struct GameControl {
  // What the frame's control steps did, for the rest of the frame.
  struct FrameResult {
    double deltaMs = 0.0;      // the frame's elapsed time after slow motion
    bool caveStarted = false;  // a key or the exit started a cave: arm the background flash
    bool ticked = false;       // the cave ran a tick; its events are in tickEvents
    CaveEventList tickEvents;  // kept before a key may start another cave
  };

  // The frame's input: direction keys into the cave's requests, then the
  // control keys in their order of handling, the cave advance and the cave choice.
  // `keyDown` is the 256-entry key table (one-shot keys are cleared when acted on);
  // `pointerCell` the cell under the pointer (-1: none); `syncro` and `timing` the clock mode
  // that F1 changes.
  FrameResult RunControlKeys(uint8_t keyDown[256], Cave& cave, Camera& camera, int32_t& syncro,
                             FrameTiming& timing, int pointerCell, double deltaMs);
  // After the flash update: the next cave once the exit is reached. True when it started one.
  static bool ApplyCaveProgression(Cave& cave, ReplaySession* replays = nullptr);
  // Starts a cave with the replays told before and after (when there are any).
  static bool StartCave(Cave& cave, int caveIndex, int level, ReplaySession* replays);

  // One-shot key: true when it is down, and then clears it (holding repeats at the key rate).
  static bool TakeKey(uint8_t keyDown[256], int code);

  DirectionInput direction;
  bool slowMotion = false;           // E: elapsed time divided by 30
  bool debugOverlay = false;         // backquote
  bool stepHalt = true;              // no advance until W, or until continuous running clears it
  bool continuousRun = true;         // Q off: every tick halts the game until W
  ReplaySession* replays = nullptr;  // records every attempt and plays watched ones; may be none
  bool soundMuted = false;           // M (or the gamepad's Y): the sound effects are silent

 private:
  void ReadDirectionKeys(const uint8_t keyDown[256], Cave& cave);
  bool AdvanceCave(uint8_t keyDown[256], Cave& cave, double deltaMs);
  bool ChooseCave(uint8_t keyDown[256], Cave& cave);
};

constexpr double kSlowMotionDivisor = 30.0;
