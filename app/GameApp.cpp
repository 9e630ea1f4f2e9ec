// Start-up, the main loop, the frame of the screen on top and shutdown of the game.
#include "app/GameApp.h"

#include <GL/gl.h>
#include <SDL.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "app/AppClock.h"
#include "app/ArcadePlayScreen.h"
#include "app/CaveSetChoice.h"
#include "app/EditorScreen.h"
#include "app/GameConfig.h"
#include "app/PlayScreen.h"
#include "app/StartupAssets.h"
#include "app/screens/MenuStart.h"
#include "platform/core/FirstProcessorBinding.h"
#include "platform/core/GameRandom.h"
#include "platform/core/HiResTimer.h"
#include "platform/core/Logger.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/Sha256.h"
#include "platform/window/GlWindow.h"
#include "replay/ArcadeRun.h"
#include "replay/ReplaySet.h"

namespace {

// The set a run was played on, by its SHA-256: the one in play, or one where a replay's set is
// looked for.
bool FindSetBySha(const std::vector<uint8_t>& inPlay, const std::string& setName,
                  const std::string& setSha, std::vector<uint8_t>* bytes) {
  if (Sha256Hex(inPlay.data(), inPlay.size()) == setSha) {
    *bytes = inPlay;
    return true;
  }
  Replay named;
  named.setName = setName;
  named.setSha = setSha;
  std::string path, error;
  return FindReplaySet("./replays/run.replay", named, &path, bytes, &error);
}

// The depth the cave needs and no stencil, which nothing draws through: no driver we know
// offers a 32-bit depth buffer, and each refused request costs start-up time.
constexpr unsigned kWindowDepthBits = 24;
constexpr unsigned kWindowStencilBits = 0;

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
  std::fprintf(stderr, "gravlox: %s; see \"%s/Error Log.txt\"\n", what.c_str(),
               CurrentFolder().c_str());
}

void PostQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

}  // namespace

bool InitGraphics(int width, int height, bool vsync, bool fullScreen, std::string& failure) {
  GlWindow& window = GlWindow::Instance();
  if (!window.Create("Gravlox", width, height, 8, 8, 8, 8, kWindowDepthBits, kWindowStencilBits,
                     fullScreen, vsync ? 1 : 0)) {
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

bool StartPanels(UiLayer& ui) {
  GlWindow& window = GlWindow::Instance();
  if (!ui.Start(window.window, window.renderingContext, kUiFontFile)) return false;
  window.eventObserver = [&ui](const SDL_Event& event) { ui.ProcessEvent(event); };
  return true;
}

void StopPanels(UiLayer& ui) {
  GlWindow::Instance().eventObserver = nullptr;
  ui.Stop();
}

bool InitApplication() {
  AppClock::Start();
  return true;
}

void ShutdownGraphics() {
  ReleaseFontAndSprites();
  GlWindow::Instance().Destroy();
}

Game::Game() : world(std::make_unique<GameWorld>()), actions(GlWindow::Instance().keyDown) {}

// The screens go first: a search the editor started is stopped with them.
Game::~Game() = default;

void Game::FrameStep() {
  HiResTimer& timer = HiResTimer::Instance();
  const int32_t mode = GameConfig::Instance().syncro;
  double now = ReadFrameClock(mode);
  double delta = world->timing.Step(mode, now, timer.counterTicksPerMs, timer.ticksPerMicrosecond);
  if (delta == 0.0) {
    std::this_thread::yield();
    return;
  }
  GlWindow::Instance().UpdatePointer();
  Frame(now, delta);
}

void Game::Frame(double /*now*/, double deltaMs) {
  GlWindow& window = GlWindow::Instance();
  const bool timingFrame = ++frameCounter == 0;
  if (timingFrame) HiResTimer::Instance().Start();
  actions.BeginFrame(window.keyboardDown, window.gamepad.Held());
  screens.RunFrame(actions, deltaMs);
  if (menus) menus->EndPanels();
  PresentFrame(timingFrame);
  heapRelease.Tick(AppClock::Elapsed());
  window.ReportGlError(screens.Empty() ? "End" : screens.Top()->Name());
  if (screens.EndFrame(actions)) PostQuit();
}

// The end of the frame: F11's screenshot, then flush, finish and swap, each timed on the
// report's frame.
void Game::PresentFrame(bool timingFrame) {
  // F11's screenshot is of this frame, whichever screen drew it: asked for before the swap, it
  // is read back as the frame goes on screen, also when Escape in the same frame ends the game.
  GlWindow& window = GlWindow::Instance();
  if (actions.Take(Action::Screenshot)) {
    window.SaveScreenshot(0, 0, window.width, window.height, true);
  }
  HiResTimer& timer = HiResTimer::Instance();
  if (!timingFrame) {
    glFlush();
    glFinish();
    window.SwapBuffers();
    StartSoundOnce();
    return;
  }
  FrameTimingReport& report = world->timingReport;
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
  StartSoundOnce();
}

// Sound comes up once the first frame is on screen: probing the device can take a while, and
// the player sees the cave meanwhile (there is one thread). Without a device the game plays on.
void Game::StartSoundOnce() {
  if (soundStarted) return;
  soundStarted = true;
  const GameConfig& config = GameConfig::Instance();
  world->sound.Start(config.sound == 1, config.soundVolume);
}

bool Game::Start(const GameOptions& options) {
  GameConfig& config = GameConfig::Instance();
  config.Load();
  GameWorld& state = *world;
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
  if (!InitGraphics(config.screenWidth, config.screenHeight, config.vsync, config.fullScreen,
                    graphicsFailure)) {
    log.Error("OpenGL Initiation Failed");
    TellTerminalWhyStartFailed(graphicsFailure);
    return false;
  }
  if (!StartPanels(state.ui)) {
    log.Error("OpenGL Initiation Failed");
    TellTerminalWhyStartFailed("could not start the panels on the game window");
    return false;
  }
  log.Info("OpenGL Initiation Successful");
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
  state.highScores.Open(".", [&state](const std::string& setName, const std::string& setSha,
                                      std::vector<uint8_t>* bytes) {
    return FindSetBySha(state.cave.caveSetData, setName, setSha, bytes);
  });
  if (config.menu) {  // the title records nothing: the first attempt starts with the run
    menus = StartMenus(state, actions, options, screens);
    return true;
  }
  if (const std::string why = ReplayRefusal(options, false); !why.empty()) {
    std::fprintf(stderr, "gravlox: %s\n", why.c_str());
    log.Error("%s", why.c_str());
  }
  state.replays.AfterStart(state.cave, firstCaveSeed);
  if (!caveSet.notice.empty()) state.replays.ShowWarning(caveSet.notice);
  screens.Push(std::make_unique<PlayScreen>(state, [&state] { return EditorScreen::Open(state); }));
  if (options.arcade) {
    if (std::unique_ptr<Screen> run = ArcadePlayScreen::Start(state, 0, 0)) {
      screens.Push(std::move(run));
    }
  }
  return true;
}

// The main loop's wait while the window cannot be used; false when the quit message came.
bool Game::WaitWhileUnusable() {
  GlWindow& window = GlWindow::Instance();
  if (window.active) return true;
  world->sound.Hush();  // before a wait that may last: no frame would stop what plays
  if (window.fullScreen || window.minimised) {
    while (!window.active) {
      if (!window.WaitMessage()) return false;
    }
    return true;
  }
  window.WaitForInput(20);
  return true;
}

void Game::RunMainLoop() {
  Logger::Instance().Info("Entering main loop..");
  GlWindow& window = GlWindow::Instance();
  while (window.PumpMessages()) {
    if (!WaitWhileUnusable()) break;
    FrameStep();
    window.WaitForInput(0);
  }
}

void Game::ShutDown() {
  screens = ScreenStack();  // stops a search the editor runs
  world->replays.Quit(world->cave);
  if (menus) menus->progress.Save();
  KeepUnsavedEdits(world->editor, world->cave.caveSetData);
  world->sound.Stop();
  world->cellDrawer.Release();
  StopPanels(world->ui);
  ShutdownGraphics();
  DeleteTextures();
  Logger::Instance().Info("Exiting...");
}

int AppMain(const GameOptions& options) {
  Game game;
  if (!game.Start(options)) return 0;
  game.RunMainLoop();
  game.ShutDown();
  return 0;
}
