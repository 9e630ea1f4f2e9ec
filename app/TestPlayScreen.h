// P in the cave editor: the edited cave in play at the level shown, on its set written to
// caves/test-SHA.cav, over the editor. Escape, F4 or the exit returns to the editor with the
// edits as they were, and the play the editor was opened on as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayScreen.h"

class TestPlayScreen : public PlayScreen {
 public:
  // The test play of the editor's cave, started; null, with the reason in the editor's message,
  // when it cannot start. `world` outlives the screen.
  static std::unique_ptr<Screen> Start(GameWorld& world);

 protected:
  bool ReadLeaveKeys(ActionInput& actions) override;
  void AfterTicks() override;

 private:
  explicit TestPlayScreen(GameWorld& shared) : PlayScreen(shared, nullptr) {}
  void End(const std::string& how);  // back to the editor, and the waiting play as it was

  std::vector<uint8_t> setBeforeTest;
  CavePlayState playBeforeTest;
  bool ended = false;
};
