// Start-up, the main loop, the frame and shutdown of the game.
#include "app/GameApp.h"

#include <GL/gl.h>
#include <SDL.h>
#include <sched.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "app/AppClock.h"
#include "app/CaveSetChoice.h"
#include "app/EditorFrame.h"
#include "app/GameConfig.h"
#include "app/GameControl.h"
#include "app/GameSound.h"
#include "app/GameState.h"
#include "app/ReplaySession.h"
#include "app/StartupAssets.h"
#include "cave/Cave.h"
#include "geometry/Frustum.h"
#include "platform/core/FirstProcessorBinding.h"
#include "platform/core/GameRandom.h"
#include "platform/core/HeapRelease.h"
#include "platform/core/HiResTimer.h"
#include "platform/core/Logger.h"
#include "platform/window/GlWindow.h"
#include "platform/window/VirtualKeys.h"
#include "render/Camera.h"
#include "render/CellAnimation.h"
#include "render/CellDrawer.h"
#include "render/Hud.h"
#include "render/HudNotice.h"

// Everything the frames share, for the whole run: made once, never freed.
GameState& State() {
  static GameState* state = new GameState;  // lives until the process ends, never freed
  return *state;
}

// The frame starts from the flash's grey (set by the previous frame) at the far depth.
void ClearFrame() {
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);  // a clear writes depth only where depth writes are on
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The end of the frame: flush, finish and swap, each timed on the report's frame.
void PresentFrame(GameState& state, bool timingFrame) {
  // F11's screenshot is of this frame, the game's or the editor's: asked for before the swap,
  // it is read back as the frame goes on screen, also when Escape in the same frame ends the game.
  GlWindow& window = GlWindow::Instance();
  if (GameControl::TakeKey(window.keyDown, VirtualKey::F11)) {
    window.SaveScreenshot(0, 0, window.width, window.height, true);
  }
  HiResTimer& timer = HiResTimer::Instance();
  if (!timingFrame) {
    glFlush();
    glFinish();
    window.SwapBuffers();
    return;
  }
  FrameTimingReport& report = state.timingReport;
  report.geometryMs = timer.ElapsedMs();
  timer.Start();
  glFlush();
  report.flushMs = timer.ElapsedMs();
  timer.Start();
  glFinish();
  report.finishMs = timer.ElapsedMs();
  timer.Start();
  window.SwapBuffers();
  report.swapMs = timer.ElapsedMs();
}

namespace {

double ReadFrameClock(int32_t mode) {
  if (mode == kTimingAppClock) return AppClock::Elapsed();
  FirstProcessorBinding binding;  // the counters of different processors need not agree
  if (mode == kTimingPerformanceCounter) {
    return static_cast<double>(HiResTimer::ReadPerformanceCounter());
  }
  return static_cast<double>(HiResTimer::Instance().ReadTimeStamp());
}

// A player who started the game from a terminal learns why no window came.
void TellTerminalWhyStartFailed(const std::string& what) {
  char folder[PATH_MAX] = ".";
  if (getcwd(folder, sizeof(folder)) == nullptr) std::snprintf(folder, sizeof(folder), ".");
  std::fprintf(stderr, "gravlox: %s; see \"%s/Error Log.txt\"\n", what.c_str(), folder);
}

void PostQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

int HalfWidth() {
  return GlWindow::Instance().width / 2;
}
int HalfHeight() {
  return GlWindow::Instance().height / 2;
}
// After the cave has moved: camera, projection, lights, frustum and the cell under the pointer.
Frustum PlaceView(GameState& state, double deltaMs) {
  GlWindow& window = GlWindow::Instance();
  Camera& camera = state.camera;
  camera.Follow(state.cave.heroX, state.cave.heroY, deltaMs);
  camera.KeepInside(HalfWidth(), HalfHeight());
  Matrix4 projection = camera.Projection(HalfWidth(), HalfHeight(), state.cave.height);
  PointerTilt tilt = TiltForPointer(window.pointerX, window.pointerY, HalfWidth(), HalfHeight());
  Frustum frustum = LoadView(projection, PlaceLights(camera, tilt, state.cave.height));
  state.pick = PickPointerCell(projection, window.pointerX, window.pointerY, HalfWidth(),
                               HalfHeight(), state.cave.width, state.cave.height);
  return frustum;
}

DebugOverlayInfo DebugInfo(const GameState& state) {
  const DirectionInput& input = state.control.direction;
  DebugOverlayInfo info;
  info.request = input.lastRequest;
  info.directionMask = input.lastMask;
  info.previousMask = input.previousDirectionMask;
  info.chosenDirection = input.chosenDirection;
  info.snapLatch = input.snapLatch;
  info.pointerCell = state.pick.overCell ? state.pick.cellIndex : -1;
  info.halfWidth = HalfWidth();
  info.halfHeight = HalfHeight();
  info.jewelPhase = state.jewel.phase;
  info.syncro = GameConfig::Instance().syncro;
  info.culledCount = state.cellStats.culledCount;
  info.displayedCount = state.cellStats.displayedCount;
  info.timing = state.timingReport;
  return info;
}

// The sounds of the tick this frame ran, placed by the view the frame is about to draw.
void PlayTickSounds(GameState& state, const GameControl::FrameResult& keys, bool caveStarted) {
  GlWindow& window = GlWindow::Instance();
  SoundFrame frame;
  frame.tickEvents = keys.ticked ? &keys.tickEvents : nullptr;
  frame.caveWidth = state.cave.width;
  frame.caveStarted = caveStarted;
  frame.audible = window.active && !window.minimised && !state.control.soundMuted;
  frame.view.centreX = state.camera.cameraX;
  frame.view.centreY = state.camera.cameraY;
  frame.view.cellPixels = state.camera.CellPixels(HalfHeight());
  frame.view.halfWidth = HalfWidth();
  state.sound.Frame(frame);
}
// The main loop's wait while the window cannot be used; false when the quit message came.
bool WaitWhileUnusable() {
  GlWindow& window = GlWindow::Instance();
  if (window.active) return true;
  State().sound.Hush();  // before a wait that may last: no frame would stop what plays
  if (window.fullScreen || window.minimised) {
    while (!window.active) {
      if (!window.WaitMessage()) return false;
    }
    return true;
  }
  window.WaitForInput(20);
  return true;
}

}  // namespace

bool InitGraphics(int width, int height, bool vsync, std::string& failure) {
  GlWindow& window = GlWindow::Instance();
  if (!window.Create("Gravlox", width, height, 8, 8, 8, 8, 32, 8, false, vsync ? 1 : 0)) {
    failure = "could not open the game window with an OpenGL context";
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      failure += " (no display: DISPLAY is not set)";
    }
    return false;
  }
  // The rest of the drawing state is set by each pass of the frame for itself.
  glViewport(0, 0, width, height == 0 ? 1 : height);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  window.Init2DMode();
  window.SetTextInput(false);  // on only while the editor's name field is typed into
  const char* failedFile = nullptr;
  if (!CreateFontAndSprites(&failedFile)) {
    failure = std::string("could not load \"") + failedFile + "\"";
    return false;
  }
  return true;
}

bool InitApplication() {
  AppClock::Start();
  return true;
}

void ShutdownGraphics() {
  ReleaseFontAndSprites();
  GlWindow::Instance().Destroy();
}

void FrameStep() {
  GameState& state = State();
  HiResTimer& timer = HiResTimer::Instance();
  const int32_t mode = GameConfig::Instance().syncro;
  double now = ReadFrameClock(mode);
  double delta = state.timing.Step(mode, now, timer.counterTicksPerMs, timer.ticksPerMicrosecond);
  if (delta == 0.0) {
    sched_yield();
    return;
  }
  GlWindow::Instance().UpdatePointer();
  GameFrame(now, delta);
}

void GameFrame(double /*now*/, double deltaMs) {
  GameState& state = State();
  GameAssets& assets = GameAssets::Instance();
  GlWindow& window = GlWindow::Instance();
  Cave& cave = state.cave;

  const bool timingFrame = ++state.frameCounter == 0;
  if (timingFrame) HiResTimer::Instance().Start();

  if (state.testPlay && (GameControl::TakeKey(window.keyDown, VirtualKey::Escape) ||
                         GameControl::TakeKey(window.keyDown, VirtualKey::F1 + 3))) {
    EndTestPlay(state, "test play ended");
  } else if (!state.editor.IsOpen() && GameControl::TakeKey(window.keyDown, VirtualKey::F1 + 3)) {
    OpenEditor(state);
  }
  if (state.editor.IsOpen() && RunEditorFrame(state, timingFrame, deltaMs)) return;
  // Outside the editor the mouse buttons and typed text drive nothing.
  window.TakeMouseEvents();
  window.textInput.clear();

  ClearFrame();
  state.fps.Update(static_cast<float>(AppClock::Elapsed() * 0.001));

  assets.cellSprites.Begin();
  state.camera.EarlyClamp();

  // Keys: the F2 key uses the cell the pointer was over in the previous frame's view.
  int pointerCell = state.pick.overCell ? state.pick.cellIndex : -1;
  GameControl::FrameResult keys = state.control.RunControlKeys(window.keyDown, cave, state.camera,
                                                               GameConfig::Instance().syncro,
                                                               state.timing, pointerCell, deltaMs);
  deltaMs = keys.deltaMs;
  state.hero.Update(cave.performedMove, cave.input, LevelSpeed(cave.level), deltaMs);

  if (keys.caveStarted) state.flash.Arm();
  float grey = state.flash.Update(cave.jewelsCollected, cave.jewelsNeeded, deltaMs);
  glClearColor(grey, grey, grey, 0.0f);
  if (state.testPlay && cave.exitReached) {
    EndTestPlay(state, "test play: the exit was reached after " + std::to_string(cave.ticksPlayed) +
                           " ticks");
  }
  const bool exitStarted = GameControl::ApplyCaveProgression(cave, &state.replays);
  if (exitStarted) state.flash.Arm();
  state.replays.PassTime(deltaMs);

  Frustum frustum = PlaceView(state, deltaMs);
  PlayTickSounds(state, keys, keys.caveStarted || exitStarted);
  state.jewel.Advance(deltaMs);

  CellWalkView view;
  view.heroHeading = state.hero.heading;
  view.jewelPhase = state.jewel.phase;
  view.pointerCell = state.pick.overCell ? state.pick.cellIndex : -1;
  view.cellPixels = state.camera.CellPixels(HalfHeight());
  state.cellStats = state.cellDrawer.Draw(cave, frustum, assets.Art(), view);

  assets.cellSprites.End();
  DrawHud(assets.hudFont, cave, state.fps.fps, state.control.debugOverlay, state.camera,
          DebugInfo(state), state.control.soundMuted);
  DrawHudNotice(assets.hudFont, state.replays.Notice().c_str(), state.control.debugOverlay);

  PresentFrame(state, timingFrame);
  state.heapRelease.Tick(AppClock::Elapsed());

  if (GameControl::TakeKey(window.keyDown, VirtualKey::Escape)) PostQuit();
  window.ReportGlError("End");
}

bool StartGame(const GameOptions& options) {
  GameConfig& config = GameConfig::Instance();
  config.Load();
  GameState& state = State();
  // The generator is seeded before the first cave starts: a replay of the cave starts from
  // the state the cave was started with.
  GameRandom::Seed(static_cast<uint32_t>(std::time(nullptr)));
  const CaveSetChoice caveSet =
      LoadCaveSetFor(state.cave, options.caveSet,
                     {config.caveSet, config.caveSetTooLong, GameConfig::kDefaultCaveSet});
  for (const std::string& warning : caveSet.warnings) {
    std::fprintf(stderr, "gravlox: %s\n", warning.c_str());
  }
  state.caveSetPath = caveSet.path;
  const uint32_t firstCaveSeed = GameRandom::State();
  state.cave.StartCave(0, 0);

  WriteSystemReport();

  Logger& log = Logger::Instance();
  // gx.cfg was read before the log existed: its set's trouble is told now, with the rest.
  for (const std::string& warning : caveSet.warnings) log.Error("%s", warning.c_str());
  if (!options.caveSet.empty() && caveSet.warnings.empty()) {
    log.Info("Playing the cave set \"%s\"", caveSet.path.c_str());
  }
  std::string graphicsFailure;
  if (!InitGraphics(config.screenWidth, config.screenHeight, config.vsync, graphicsFailure)) {
    log.Error("OpenGL Initiation Failed");
    TellTerminalWhyStartFailed(graphicsFailure);
    return false;
  }
  log.Info("OpenGL Initiation Successful");
  // Sound comes up on its own once the window stands: without a device the game plays on.
  state.sound.Start(config.sound == 1, config.soundVolume);
  if (!InitApplication()) {
    log.Error("Applicatin Initiation Failed");
    TellTerminalWhyStartFailed("could not start the game's clock");
    return false;
  }
  log.Info("Application Initiation Successful");
  log.BlankLine();

  PrepareTextureImages(config);
  LoadModels();
  MakeTextures();

  // Nothing above draws from the game's generator, so the first attempt starts here exactly
  // as the cave started.
  state.replays.Open(".", state.caveSetPath, state.cave);
  state.control.replays = &state.replays;
  state.replays.AfterStart(state.cave, firstCaveSeed);
  if (!caveSet.notice.empty()) state.replays.ShowWarning(caveSet.notice);
  return true;
}

void RunMainLoop() {
  Logger::Instance().Info("Entering main loop..");
  GlWindow& window = GlWindow::Instance();
  while (window.PumpMessages()) {
    if (!WaitWhileUnusable()) break;
    FrameStep();
    window.WaitForInput(0);
  }
}

void ShutDownGame() {
  State().solver.Stop();
  State().replays.Quit(State().cave);
  KeepUnsavedEdits(State());
  State().sound.Stop();
  ShutdownGraphics();
  DeleteTextures();
  Logger::Instance().Info("Exiting...");
}

int AppMain(const GameOptions& options) {
  if (!StartGame(options)) return 0;
  RunMainLoop();
  ShutDownGame();
  return 0;
}
