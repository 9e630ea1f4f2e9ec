// The play screen's frame: reading the actions, running the cave's ticks and the replay's hooks,
// moving the camera and playing the tick's sounds, each a step of its own and in that order;
// then the drawing of the cells and the HUD.
#include "app/PlayScreen.h"

#include <GL/gl.h>

#include <utility>

#include "app/AppClock.h"
#include "app/GameConfig.h"
#include "app/ScreenDrawing.h"
#include "app/StartupAssets.h"
#include "geometry/Frustum.h"
#include "platform/window/GlWindow.h"
#include "render/CellDrawer.h"
#include "render/Hud.h"
#include "render/HudNotice.h"

PlayScreen::PlayScreen(GameWorld& shared, EditorOpener editorOpener)
    : world(shared), openEditor(std::move(editorOpener)) {}

bool PlayScreen::ReadLeaveKeys(ActionInput& actions) {
  if (openEditor && actions.Take(Action::Editor)) {
    if (std::unique_ptr<Screen> editor = openEditor()) {
      Leave(ScreenChange::Push(std::move(editor), true));
      return true;
    }
  }
  if (actions.Take(Action::Back)) Leave(ScreenChange::Quit());  // once this frame is shown
  return false;
}

void PlayScreen::Input(ActionInput& actions) {
  if (ReadLeaveKeys(actions)) return;
  ReadActions(actions);
}

// Step 1: the frame's actions. Outside the editor the mouse buttons and typed text drive
// nothing; F2 uses the cell the pointer was over in the previous frame's view.
void PlayScreen::ReadActions(ActionInput& actions) {
  GlWindow& window = GlWindow::Instance();
  window.TakeMouseEvents();
  window.textInput.clear();
  world.camera.EarlyClamp();
  const int pointerCell = pick.overCell ? pick.cellIndex : -1;
  commands = world.control.ReadActions(actions, world.cave, world.camera,
                                       GameConfig::Instance().syncro, world.timing, pointerCell);
}

// Step 2: the ticks over the frame's play time, with the replay's hooks, then the cave the
// player chose, the flash and the next cave after the exit.
bool PlayScreen::RunTicks(double deltaMs) {
  Cave& cave = world.cave;
  GameControl& control = world.control;
  ticked = control.RunTicks(commands, cave, deltaMs);
  if (ticked) tickEvents = cave.events;
  const bool keyStarted = control.ApplyCaveChoice(commands, cave);
  world.hero.Update(cave.performedMove, cave.input, LevelSpeed(cave.level), deltaMs);
  if (keyStarted) flash.Arm();
  clearGrey = flash.Update(cave.jewelsCollected, cave.jewelsNeeded, deltaMs);
  AfterTicks();
  const bool exitStarted = GameControl::ApplyCaveProgression(cave, &world.replays);
  if (exitStarted) flash.Arm();
  world.replays.PassTime(deltaMs);
  return keyStarted || exitStarted;
}

// Step 3: the camera follows the hero; the projection and the cell under the pointer follow it.
void PlayScreen::MoveCamera(double deltaMs) {
  GlWindow& window = GlWindow::Instance();
  const int halfWidth = window.width / 2, halfHeight = window.height / 2;
  Camera& camera = world.camera;
  const Cave& cave = world.cave;
  camera.Follow(cave.heroX, cave.heroY, deltaMs);
  camera.KeepInside(halfWidth, halfHeight);
  projection = camera.Projection(halfWidth, halfHeight, cave.height);
  pick = PickPointerCell(projection, window.pointerX, window.pointerY, halfWidth, halfHeight,
                         cave.width, cave.height);
}

// Step 4: the sounds of the tick this frame ran, placed by the view the frame is about to draw.
void PlayScreen::PlayTickSounds(bool caveStarted) {
  GlWindow& window = GlWindow::Instance();
  SoundFrame frame;
  frame.tickEvents = ticked ? &tickEvents : nullptr;
  frame.caveWidth = world.cave.width;
  frame.caveStarted = caveStarted;
  frame.audible = window.active && !window.minimised && !world.control.soundMuted;
  frame.view.centreX = world.camera.cameraX;
  frame.view.centreY = world.camera.cameraY;
  frame.view.cellPixels = world.camera.CellPixels(window.height / 2);
  frame.view.halfWidth = window.width / 2;
  world.sound.Frame(frame);
}

void PlayScreen::Update(double deltaMs) {
  world.fps.Update(static_cast<float>(AppClock::Elapsed() * 0.001));
  deltaMs = world.control.PlayTime(deltaMs);
  const bool caveStarted = RunTicks(deltaMs);
  MoveCamera(deltaMs);
  PlayTickSounds(caveStarted);
  world.jewel.Advance(deltaMs);
}

DebugOverlayInfo PlayScreen::DebugInfo() const {
  const DirectionInput& input = world.control.direction;
  const GlWindow& window = GlWindow::Instance();
  DebugOverlayInfo info;
  info.request = input.lastRequest;
  info.directionMask = input.lastMask;
  info.previousMask = input.previousDirectionMask;
  info.chosenDirection = input.chosenDirection;
  info.snapLatch = input.snapLatch;
  info.pointerCell = pick.overCell ? pick.cellIndex : -1;
  info.halfWidth = window.width / 2;
  info.halfHeight = window.height / 2;
  info.jewelPhase = world.jewel.phase;
  info.syncro = GameConfig::Instance().syncro;
  info.culledCount = world.cellStats.culledCount;
  info.displayedCount = world.cellStats.displayedCount;
  info.timing = world.timingReport;
  return info;
}

// The frame is cleared with the grey the previous frame's flash left; this frame's grey is the
// next frame's.
void PlayScreen::Draw() {
  GlWindow& window = GlWindow::Instance();
  GameAssets& assets = GameAssets::Instance();
  const Cave& cave = world.cave;
  ClearFrame();
  assets.cellSprites.Begin();
  const int halfWidth = window.width / 2, halfHeight = window.height / 2;
  PointerTilt tilt = TiltForPointer(window.pointerX, window.pointerY, halfWidth, halfHeight);
  Frustum frustum = LoadView(projection, PlaceLights(world.camera, tilt, cave.height));
  CellWalkView view;
  view.heroHeading = world.hero.heading;
  view.jewelPhase = world.jewel.phase;
  view.pointerCell = pick.overCell ? pick.cellIndex : -1;
  view.cellPixels = world.camera.CellPixels(halfHeight);
  view.boulderPictures = GameConfig::Instance().detailAuto;
  world.cellStats = world.cellDrawer.Draw(cave, frustum, assets.Art(), view);
  assets.cellSprites.End();
  DrawHud(assets.hudFont, cave, world.fps.fps, world.control.debugOverlay, world.camera,
          DebugInfo(), world.control.soundMuted, world.hudSize, HudArcade());
  DrawHudNotice(assets.hudFont, world.replays.Notice().c_str(), world.control.debugOverlay,
                world.hudSize);
  glClearColor(clearGrey, clearGrey, clearGrey, 0.0f);
}

ScreenChange PlayScreen::Next() {
  return std::exchange(next, ScreenChange{});
}
