// The cave in play, as a screen: the frame's actions read (the hero's move and the settings of
// play), the cave's ticks run with the replay's hooks, the camera moved after the hero, the
// tick's sounds played, then the cells and the HUD drawn. F4 opens the cave editor over it;
// Escape quits the game.
#pragma once

#include <functional>
#include <memory>

#include "app/GameControl.h"
#include "app/GameWorld.h"
#include "app/Screen.h"
#include "geometry/Matrix4.h"
#include "render/Camera.h"
#include "render/CellAnimation.h"

class PlayScreen : public Screen {
 public:
  // Makes the editor's screen on the cave in play; null when the cave cannot be edited.
  using EditorOpener = std::function<std::unique_ptr<Screen>()>;

  // `shared` outlives the screen; `editorOpener` is what F4 opens (null: F4 does nothing here).
  PlayScreen(GameWorld& shared, EditorOpener editorOpener);

  void Input(ActionInput& actions) override;
  void Update(double deltaMs) override;
  void Draw() override;
  ScreenChange Next() override;
  const char* Name() const override { return "End"; }

 protected:
  // The keys that leave this screen, read before any other; true when the frame's input goes
  // on to another screen at once.
  virtual bool ReadLeaveKeys(ActionInput& actions);
  // After the cave's ticks and the flash, before the exit starts the next cave.
  virtual void AfterTicks() {}
  // What an arcade run shows on the HUD; null: Explore's HUD.
  virtual const ArcadeHud* HudArcade() const { return nullptr; }
  void Leave(ScreenChange change) { next = std::move(change); }

  GameWorld& world;
  CaveFlash flash;

 private:
  void ReadActions(ActionInput& actions);
  bool RunTicks(double deltaMs);    // true when a cave started from a key or the exit
  void MoveCamera(double deltaMs);  // after the hero: the view and the cell under the pointer
  void PlayTickSounds(bool caveStarted);
  DebugOverlayInfo DebugInfo() const;

  EditorOpener openEditor;
  ScreenChange next;
  PlayCommands commands;     // what this frame's actions asked for
  bool ticked = false;       // this frame's tick ran; its events are in tickEvents
  CaveEventList tickEvents;  // kept before a key may start another cave
  float clearGrey = 0.0f;    // the flash's grey, the next frame's clear colour
  PointerPick pick;          // the cell under the pointer in this frame's view
  Matrix4 projection;        // this frame's view of the cave
};
