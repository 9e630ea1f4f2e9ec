// What the player hears of the cave: each tick's events become sounds, one voice per kind of
// event, panned by where the cell is on screen and softened by its distance from the view's
// centre. Many events of a kind in one tick give one louder sound, and a sound is not started
// again while it still plays. Silent while muted or while the window is not active; a cave
// that has been left is not heard any more.
#pragma once

#include <string>
#include <vector>

#include "cave/CaveEvents.h"
#include "platform/audio/AudioDevice.h"

// Where the view is: its centre in columns and rows, and how many pixels a cell spans
// against the window's half width.
struct SoundView {
  double centreX = 20.5, centreY = 11.5;
  double cellPixels = 24.0;
  int halfWidth = 512;
};

// One sound to start for a tick.
struct SoundCue {
  CaveEventKind kind;
  int count = 1;        // events of this kind in the tick
  double volume = 1.0;  // 0 .. 1, before the player's volume
  double pan = 0.0;     // -1 left .. 1 right
};

// The tick's events, one cue per kind that happened, in the order of the kinds.
std::vector<SoundCue> PlanSounds(const CaveEventList& events, int caveWidth, const SoundView& view);

// What one frame tells the sound.
struct SoundFrame {
  const CaveEventList* tickEvents = nullptr;  // the events of the tick this frame ran, if any
  int caveWidth = 40;
  bool caveStarted = false;  // a key or the exit started a cave in this frame
  bool audible = true;       // the window is active and the player has not muted the sound
  SoundView view;
};

class GameSound {
 public:
  // Opens the device when `enabled`, loads the effects from the working directory and writes
  // the report lines: the device and the settings, or why the game plays in silence.
  void Start(bool enabled, int volumePercent);
  void Frame(const SoundFrame& frame);
  void Hush();                        // stops what plays, as a frame that cannot be heard does
  void SetVolume(int volumePercent);  // 0 .. 100, for the sounds started from now on
  void Stop();                        // at shutdown
  bool Playing() const { return device.IsOpen(); }
  int Starts(CaveEventKind kind) const { return starts[static_cast<int>(kind)]; }  // so far
  AudioDevice& Device() { return device; }

 private:
  AudioDevice device;
  int sounds[kCaveEventKindCount] = {};  // device sound numbers, -1 when the file is missing
  int starts[kCaveEventKindCount] = {};
  double volume = 0.8;
  bool wasAudible = true;
};
