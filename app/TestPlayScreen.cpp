// The editor's test play: the play of the edited cave, and the play it interrupts put back after.
#include "app/TestPlayScreen.h"

#include "app/editor/EditorSave.h"
#include "platform/core/Logger.h"

std::unique_ptr<Screen> TestPlayScreen::Start(GameWorld& world) {
  CaveEditor& editor = world.editor;
  std::vector<uint8_t> testSet;
  std::string path, error;
  if (!WriteTestSet(editor.model, world.cave.caveSetData, ".", testSet, path, error)) {
    editor.SetMessage("no test play: " + error);
    return nullptr;
  }
  Cave& cave = world.cave;
  std::unique_ptr<TestPlayScreen> screen(new TestPlayScreen(world));
  screen->setBeforeTest = cave.caveSetData;
  screen->playBeforeTest = cave.SavePlay();
  world.replays.BeginTest(path, testSet);
  cave.caveSetData = std::move(testSet);
  if (!GameControl::StartCave(cave, editor.model.CaveIndex(), editor.Level(), &world.replays)) {
    world.replays.EndTest(cave);
    cave.caveSetData = std::move(screen->setBeforeTest);
    editor.SetMessage("no test play: the cave cannot be decoded");
    return nullptr;
  }
  editor.Close();
  Logger::Instance().Info("Test play of cave %c level %d on \"%s\"", 'A' + editor.model.CaveIndex(),
                          editor.Level() + 1, path.c_str());
  return screen;
}

void TestPlayScreen::End(const std::string& how) {
  if (ended) return;
  ended = true;
  Cave& cave = world.cave;
  world.replays.EndTest(cave);
  cave.caveSetData = std::move(setBeforeTest);
  cave.ParseCaveRecord(playBeforeTest.caveIndex);
  cave.RestorePlay(playBeforeTest);
  world.editor.Reopen();
  world.editor.SetMessage(how);
}

bool TestPlayScreen::ReadLeaveKeys(ActionInput& actions) {
  if (!actions.Take(Action::Back) && !actions.Take(Action::Editor)) return false;
  End("test play ended");
  Leave(ScreenChange::Pop(true));  // the editor takes this frame
  return true;
}

// The exit ends the test play; this frame still shows the play put back, the editor the next.
void TestPlayScreen::AfterTicks() {
  const Cave& cave = world.cave;
  if (ended || !cave.exitReached) return;
  End("test play: the exit was reached after " + std::to_string(cave.ticksPlayed) + " ticks");
  Leave(ScreenChange::Pop(false));
}
