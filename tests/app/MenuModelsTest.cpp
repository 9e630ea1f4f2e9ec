// The menus' navigation without a window: each screen's keys as a table of presses and what they
// lead to, the cave chooser's grid, and the options with their key capture and their settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/GameConfig.h"
#include "app/menus/CaveChooser.h"
#include "app/menus/HelpText.h"
#include "app/menus/MenuKeys.h"
#include "app/menus/MenuModels.h"
#include "app/menus/OptionsModel.h"
#include "platform/input/VirtualKeys.h"

namespace {

using K = MenuKey;

// One row of a table for ExpectWalks. Templated on the choice type so that the title, pause and
// summary menus can share one checker.
template <typename Choice>
struct Walk {
  std::vector<MenuKey> keys;
  std::string chosenLabel;        // the chosen entry after the keys
  std::optional<Choice> outcome;  // what the last key chose
};

// Builds a new menu for every row, so no row depends on where an earlier one left the highlight.
// Only the last press's result is kept: a choice made halfway through a row is overwritten by the
// presses after it, and a row whose last key merely moves must expect nullopt.
template <typename Choice>
void ExpectWalks(ChoiceMenu<Choice> (*make)(), const std::vector<Walk<Choice>>& walks) {
  for (size_t i = 0; i < walks.size(); ++i) {
    ChoiceMenu<Choice> menu = make();
    std::optional<Choice> last;
    for (MenuKey key : walks[i].keys) last = menu.Press(key);
    EXPECT_EQ(menu.List().Label(menu.List().Chosen()), walks[i].chosenLabel) << "walk " << i;
    EXPECT_EQ(last, walks[i].outcome) << "walk " << i;
  }
}

// ExpectWalks takes a pointer to a function without arguments, while TitleMenu needs a bool, so
// this function and the next each fix one value of it.
ChoiceMenu<TitleChoice> TitleWithProgress() {
  return TitleMenu(true);
}
ChoiceMenu<TitleChoice> TitleOfAFirstRun() {
  return TitleMenu(false);
}

TEST(MenuNavigation, TitleEntriesAndKeys) {
  EXPECT_EQ(TitleMenu(true).List().Labels(),
            (std::vector<std::string>{"Continue", "New run", "Choose a cave", "Cave sets",
                                      "Replays", "Records", "Options", "Help", "Quit"}));
  // Without progress the list begins at New run, so Accept pressed straight away starts a run
  // instead of continuing one.
  EXPECT_EQ(TitleMenu(false).List().Label(0), "New run");
  using T = TitleChoice;
  // Start takes the highlighted entry here, as Accept does. Back gives Quit wherever the highlight
  // is and leaves it there, which is why that row still expects New run.
  ExpectWalks<T>(TitleWithProgress,
                 {
                     {{K::Accept}, "Continue", T::Continue},
                     {{K::Down, K::Accept}, "New run", T::NewRun},
                     {{K::Up}, "Quit", std::nullopt},  // round to the last
                     {{K::Last, K::Down}, "Continue", std::nullopt},
                     {{K::Down, K::Down, K::First}, "Continue", std::nullopt},
                     {{K::Last, K::Accept}, "Quit", T::Quit},
                     {{K::Down, K::Back}, "New run", T::Quit},  // Escape quits the game
                     {{K::Down, K::Down, K::Start}, "Choose a cave", T::ChooseCave},
                     {{K::Left, K::Right}, "Continue", std::nullopt},
                 });
  ExpectWalks<T>(TitleOfAFirstRun, {{{K::Accept}, "New run", T::NewRun},
                                    {{K::Last, K::Up, K::Accept}, "Help", T::Help}});
  // The mouse path: Point moves the highlight without choosing, and Click returns the choice of
  // the entry it hits. The nine entries have indexes 0 to 8, so 9 and -1 lie just outside on
  // either side and must give nothing.
  ChoiceMenu<T> clicked = TitleMenu(true);
  clicked.List().Point(6);
  EXPECT_EQ(clicked.ChosenChoice(), T::Options);
  EXPECT_EQ(clicked.Click(7), T::Help);
  EXPECT_EQ(clicked.Click(9), std::nullopt);
  EXPECT_EQ(clicked.Click(-1), std::nullopt);
}

TEST(MenuNavigation, PauseAndSummaryKeys) {
  EXPECT_EQ(PauseMenu().List().Labels(),
            (std::vector<std::string>{"Resume", "Restart cave", "Choose a cave", "Options", "Help",
                                      "Quit to title"}));
  using P = PauseChoice;
  // Unlike on the title, Start does not take the highlighted entry: both it and Back resume, even
  // with Restart cave highlighted. In the last row the first Up goes round from Resume to Quit to
  // title and the second reaches Help.
  ExpectWalks<P>(PauseMenu, {
                                {{K::Accept}, "Resume", P::Resume},
                                {{K::Down, K::Back}, "Restart cave", P::Resume},
                                {{K::Down, K::Start}, "Restart cave", P::Resume},
                                {{K::Down, K::Accept}, "Restart cave", P::Restart},
                                {{K::Last, K::Accept}, "Quit to title", P::QuitToTitle},
                                {{K::Last, K::Up, K::Accept}, "Help", P::Help},
                                {{K::First, K::Up, K::Up}, "Help", std::nullopt},
                            });
  // An arcade run goes through the caves in order: no Choose a cave.
  EXPECT_EQ(
      ArcadePauseMenu().List().Labels(),
      (std::vector<std::string>{"Resume", "Restart cave", "Options", "Help", "Quit to title"}));
  // With Choose a cave gone the later entries move up by one, so two presses of Down must give
  // Options. This catches a choice still tied to the longer menu's positions.
  ExpectWalks<P>(ArcadePauseMenu, {
                                      {{K::Accept}, "Resume", P::Resume},
                                      {{K::Start}, "Resume", P::Resume},
                                      {{K::Down, K::Accept}, "Restart cave", P::Restart},
                                      {{K::Down, K::Down, K::Accept}, "Options", P::Options},
                                      {{K::Last, K::Accept}, "Quit to title", P::QuitToTitle},
                                  });
  using S = SummaryChoice;
  ExpectWalks<S>(SummaryMenu, {{{K::Accept}, "Go on", S::GoOn},
                               {{K::Start}, "Go on", S::GoOn},
                               {{K::Down, K::Up}, "Go on", std::nullopt}});
}

// The expected lists begin with cave A, then hold the finished caves and the one following each in
// the play order, without repeats. Finishing 0, 1 and 2 gives 0, 1, 2, 3: caves 1 and 2 are both
// finished and reached, yet are listed once.
TEST(MenuNavigation, AnArcadeRunStartsAtCaveAOrACaveReachedInExplore) {
  const int Q = 16, E = 4, T = 19;  // Q comes after D in the play order; T is last
  struct Case {
    std::vector<int> finished;
    std::vector<int> starts;
  };
  const Case cases[] = {
      {{}, {0}},                  // nothing finished: cave A only
      {{0}, {0, 1}},              // A finished: B reached
      {{3}, {0, 3, Q}},           // D finished (reached by choosing it): D and Q
      {{Q}, {0, Q, E}},           // the play order, not the letters
      {{0, 1, 2}, {0, 1, 2, 3}},  // a row finished
      {{T}, {0, T}},              // the last cave leads to the next level, not here
  };
  for (const Case& c : cases) {
    // One flag per cave, indexed by cave number and not by place in the play order; the result
    // uses the same numbers.
    std::vector<bool> finished(20, false);
    for (int cave : c.finished) finished[cave] = true;
    EXPECT_EQ(ArcadeStartCaves(finished), c.starts) << testing::PrintToString(c.finished);
  }
  // An empty vector has no flags to index, and must give the same answer as twenty false ones.
  EXPECT_EQ(ArcadeStartCaves({}), std::vector<int>{0}) << "no progress read";
}

TEST(MenuNavigation, CaveChooserGrid) {
  using Kind = CaveLevelChoice::Kind;
  // The cave and level are zero-based and describe the highlighted cell after the keys. The
  // outcome carries the same cell, even for Back.
  struct Case {
    std::vector<MenuKey> keys;
    int cave, level;
    std::optional<CaveLevelChoice> outcome;
  } cases[] = {
      {{K::Accept}, 2, 1, CaveLevelChoice{Kind::Play, 2, 1}},
      {{K::Down, K::Right, K::Accept}, 3, 2, CaveLevelChoice{Kind::Play, 3, 2}},
      {{K::Up, K::Up, K::Up}, 19, 1, std::nullopt},  // round past A to T
      {{K::Left, K::Left}, 2, 4, std::nullopt},      // round past level 1 to 5
      {{K::Last}, 19, 1, std::nullopt},
      {{K::First, K::Start}, 0, 1, CaveLevelChoice{Kind::Watch, 0, 1}},
      {{K::Down, K::Back}, 3, 1, CaveLevelChoice{Kind::Back, 3, 1}},
  };
  for (const Case& c : cases) {
    // Rows start from cave 2, level 1, away from the edges. Three presses of Up therefore go 2, 1,
    // 0, 19, and two of Left go 1, 0, 4. Last and First change the cave but keep the level.
    CaveChooser chooser(2, 1);
    std::optional<CaveLevelChoice> last;
    for (MenuKey key : c.keys) last = chooser.Press(key);
    EXPECT_EQ(chooser.Cave(), c.cave);
    EXPECT_EQ(chooser.Level(), c.level);
    EXPECT_EQ(last, c.outcome);
  }
  // A starting cell outside the grid is brought to the nearest edge rather than wrapped: 40
  // becomes 19 and -3 becomes 0.
  CaveChooser chooser(40, -3);
  EXPECT_EQ(chooser.Cave(), 19);
  EXPECT_EQ(chooser.Level(), 0);
  // A click needs no highlighting first: it plays the cell it hits. Cave 20 is one past the last,
  // so it gives nothing.
  EXPECT_EQ(chooser.Click(5, 4), (CaveLevelChoice{Kind::Play, 5, 4}));
  EXPECT_EQ(chooser.Click(20, 0), std::nullopt);
  CaveLevelFacts facts;
  EXPECT_EQ(CaveLevelText(facts), "-");
  // The values are matched to the fields by position, so reordering the struct's fields would
  // change what this line sets.
  facts = {true, 1200, true, 310, true};
  EXPECT_EQ(CaveLevelText(facts), "1200 310t *");
}

// The sizes are out of order and 1920x1080 appears twice on purpose: the model has to sort them
// and drop the repeat. Were it kept, a second Right from 1280x720 would show 1920x1080 again
// instead of going round to 640x480.
OptionsModel SomeOptions() {
  OptionValues values;
  values.width = 1280;
  values.height = 720;
  return OptionsModel(values, {{1920, 1080}, {640, 480}, {1280, 720}, {1920, 1080}});
}

// Finds the nth entry of a kind, counting from 0, or -1 if there are too few. The && makes nth
// count down on matching entries only, so other kinds in between do not disturb the count.
int EntryOf(OptionsModel& options, OptionEntry kind, int nth = 0) {
  for (int i = 0; i < options.Entries(); ++i) {
    if (options.EntryKind(i) == kind && nth-- == 0) return i;
  }
  return -1;
}

TEST(Options, ValuesChangeWithTheArrowsAndReturn) {
  OptionsModel options = SomeOptions();
  EXPECT_EQ(options.EntryLabel(0), "Sound");
  EXPECT_EQ(options.EntryLabel(options.Entries() - 1), "Back");
  EXPECT_EQ(options.Press(K::Accept).kind, OptionsEvent::Kind::Changed);
  EXPECT_FALSE(options.Values().sound);
  options.Press(K::Down);
  options.Press(K::Right);
  EXPECT_EQ(options.Values().volume, 90);
  // The first press takes 90 to 100 and the second must leave it there: the arrows stop at the
  // ends of the volume, while Return goes round.
  options.Press(K::Right);
  options.Press(K::Right);
  EXPECT_EQ(options.EntryValue(1), "100%");
  options.Press(K::Accept);  // Return goes round
  EXPECT_EQ(options.Values().volume, 0);
  options.Press(K::Left);
  EXPECT_EQ(options.Values().volume, 0);
  // The window's sizes in order, round from the largest to the smallest.
  options.List().Choose(EntryOf(options, OptionEntry::Resolution));
  options.Press(K::Right);
  EXPECT_EQ(options.EntryValue(options.List().Chosen()), "1920x1080");
  options.Press(K::Right);
  EXPECT_EQ(options.EntryValue(options.List().Chosen()), "640x480");
  // Left goes round as well, from the smallest size back to the largest.
  options.Press(K::Left);
  EXPECT_EQ(options.Values().width, 1920);
  options.Press(K::Last);
  EXPECT_EQ(options.Press(K::Accept).kind, OptionsEvent::Kind::Back);
  EXPECT_EQ(options.Press(K::Back).kind, OptionsEvent::Kind::Back);
}

// Accept on a key's entry starts the wait, and the next KeyPressed ends it, whether the key is
// bound, refused or cancels. That is why Accept comes again before each further attempt.
TEST(Options, KeysAreCapturedAndRefusedByTheRules) {
  OptionsModel options = SomeOptions();
  const int up = EntryOf(options, OptionEntry::Key, 0);
  const int pause = EntryOf(options, OptionEntry::Key, 6);
  EXPECT_EQ(options.EntryLabel(up), "Move up");
  EXPECT_EQ(options.EntryLabel(pause), "Pause");
  options.List().Choose(up);
  options.Press(K::Accept);
  EXPECT_TRUE(options.WaitingForKey());
  EXPECT_EQ(options.EntryValue(up), "press a key");
  EXPECT_EQ(options.Press(K::Down).kind, OptionsEvent::Kind::None) << "no moving while waiting";
  EXPECT_EQ(options.List().Chosen(), up);
  EXPECT_EQ(options.KeyPressed(VirtualKey::Space).kind, OptionsEvent::Kind::None);
  EXPECT_EQ(options.Message(), "Space is already bound to Snap.");
  EXPECT_FALSE(options.WaitingForKey());
  options.Press(K::Accept);
  options.KeyPressed(VirtualKey::F11);
  EXPECT_EQ(options.Message(), "F11 has a fixed use and cannot be bound.");
  options.Press(K::Accept);
  options.KeyPressed(VirtualKey::Escape);  // Escape stops waiting for any key but the pause's
  EXPECT_FALSE(options.WaitingForKey());
  // Two refusals and a cancel have left the old binding untouched.
  EXPECT_EQ(options.Values().keys.Key(BoundAction::Up), VirtualKey::Up);
  options.Press(K::Accept);
  EXPECT_EQ(options.KeyPressed(VirtualKey::Letter('W')).kind, OptionsEvent::Kind::Changed);
  EXPECT_EQ(options.Message(), "");
  EXPECT_EQ(options.EntryValue(up), "W");
  options.List().Choose(pause);
  // Pause is moved to P first, so that binding Escape afterwards is a real change and shows that
  // this one action accepts it.
  options.Press(K::Accept);
  options.KeyPressed(VirtualKey::Letter('P'));
  options.Press(K::Accept);
  EXPECT_EQ(options.KeyPressed(VirtualKey::Escape).kind, OptionsEvent::Kind::Changed);
  EXPECT_EQ(options.Values().keys.Key(BoundAction::Pause), VirtualKey::Escape);
}

// A round trip: the pairs from Settings() are written as lines of a config file and read by
// GameConfig, so the names and value formats of the two must agree.
TEST(Options, SettingsReadBackAsTheValues) {
  OptionsModel options = SomeOptions();
  options.Press(K::Accept);  // sound off
  options.List().Choose(EntryOf(options, OptionEntry::Key, 4));
  options.Press(K::Accept);
  options.KeyPressed(VirtualKey::Letter('X'));
  std::string text = "menu = 1\n";
  for (const auto& [key, value] : options.Settings()) text += key + " = " + value + "\n";
  const char* path = "options_test.cfg";
  // Binary mode keeps the line ends exactly as they were built.
  FILE* file = std::fopen(path, "wb");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  GameConfig config;
  config.LoadFile(path);
  std::remove(path);
  EXPECT_EQ(config.sound, 0);
  // From here to the HUD scale, the checks cover values no press touched: they must survive the
  // trip too.
  EXPECT_EQ(config.soundVolume, 80);
  EXPECT_EQ(config.screenWidth, 1280);
  EXPECT_TRUE(config.vsync);
  EXPECT_TRUE(config.hudScaleAuto);
  EXPECT_EQ(config.keys.Key(BoundAction::Snap), VirtualKey::Letter('X'));
  EXPECT_EQ(config.keys.Key(BoundAction::Pause), VirtualKey::Escape);
}

// The keyboard's and the pad's menu keys; a key that changed the screen does nothing on the next
// while it is held, its auto-repeat included, and acts again once pressed anew.
TEST(MenuKeys, FromTheKeyboardAndThePadAndUsedUpAcrossAChangeOfScreen) {
  // keyDown stands for key-down events, auto-repeats included, and keysHeld for keys physically
  // down. The pad has only a held state, so the loop below sets keyDown for keyboard rows alone.
  uint8_t keyDown[256] = {}, keysHeld[256] = {};
  uint8_t pad[kPadInputCount] = {};
  ActionInput actions{keyDown};
  auto frame = [&] { actions.BeginFrame(keysHeld, pad); };
  struct Case {
    int key;  // a VirtualKey, or PadInputCode(...)
    MenuKey expected;
  } cases[] = {
      {VirtualKey::Up, MenuKey::Up},
      {VirtualKey::Home, MenuKey::First},
      {VirtualKey::End, MenuKey::Last},
      {VirtualKey::Return, MenuKey::Accept},
      {VirtualKey::Escape, MenuKey::Back},
      {PadInputCode(PadInput::DPadDown), MenuKey::Down},
      {PadInputCode(PadInput::ButtonA), MenuKey::Accept},
      {PadInputCode(PadInput::ButtonB), MenuKey::Back},
      {PadInputCode(PadInput::Start), MenuKey::Start},
  };
  for (const Case& c : cases) {
    // Codes from kPadInputBase up are pad inputs and index the pad array once the base is taken
    // off; lower ones are virtual keys.
    const bool isPad = c.key >= kPadInputBase;
    uint8_t& held = isPad ? pad[c.key - kPadInputBase] : keysHeld[c.key];
    held = 1;
    if (!isPad) keyDown[c.key] = 1;
    frame();
    EXPECT_EQ(TakeMenuKey(actions), c.expected) << c.key;
    // Has to follow TakeMenuKey, since it applies to what was taken.
    actions.UseUpTaken();            // the key changed the screen
    if (!isPad) keyDown[c.key] = 1;  // held on: the key's auto-repeat
    frame();
    EXPECT_EQ(TakeMenuKey(actions), std::nullopt) << c.key;
    // A frame with the key up must come between the two presses; without it the key would still
    // count as held and stay used up.
    held = 0;
    if (!isPad) keyDown[c.key] = 0;
    frame();
    held = 1;
    if (!isPad) keyDown[c.key] = 1;
    frame();
    EXPECT_EQ(TakeMenuKey(actions), c.expected) << "pressed anew: " << c.key;
    // Released for one more frame so that the next row starts with nothing held.
    held = 0;
    if (!isPad) keyDown[c.key] = 0;
    frame();
  }
}

TEST(Help, ShowsTheKeysAsBound) {
  KeyBindings keys = KeyBindings::Defaults();
  std::vector<std::string> lines = HelpLines(keys);
  // rfind with position 0 can match only at the very start, so this is a starts-with test; the
  // rest of the line is left open.
  EXPECT_EQ(lines[1].rfind("Up Left Down Right: move Tunko", 0), 0u) << lines[1];
  // Written straight into the array, past the capture rules of OptionsModel, because only the text
  // is tested here.
  keys.keys[static_cast<int>(BoundAction::Up)] = VirtualKey::Letter('W');
  keys.keys[static_cast<int>(BoundAction::Pause)] = VirtualKey::Letter('P');
  lines = HelpLines(keys);
  EXPECT_EQ(lines[1].rfind("W Left Down Right: move Tunko", 0), 0u) << lines[1];
  EXPECT_EQ(lines[4], "P: pause and the menu");
}

}  // namespace
