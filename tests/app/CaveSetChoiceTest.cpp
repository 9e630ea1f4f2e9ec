// The game's command line and the choice of cave set: a set named with --caves is played when
// it is sound, and a missing or damaged one gives one line and leaves gx.cfg's set in play.
#include <gtest/gtest.h>

#include "app/CaveSetChoice.h"
#include "app/GameOptions.h"
#include "tests/cave/CaveSetBuilder.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::vector<uint8_t> SoundSet(uint8_t jewels) {
  TestCaveRecord record;
  record.levelJewels[0] = jewels;
  record.objects = Objects({stream2::Point(0x25, 2, 2), stream2::End()});
  return BuildCaveSet('2', {record});
}

TEST(GameOptions, ReadsTheCommandLine) {
  struct Case {
    std::vector<const char*> argv;
    bool ok;
    std::string caveSet;
    std::string replay = "";
    bool help = false;
  };
  const Case cases[] = {
      {{"gravlox"}, true, ""},
      {{"gravlox", "--caves", "/home/p/mine.cav"}, true, "/home/p/mine.cav"},
      {{"gravlox", "--caves"}, false, ""},
      {{"gravlox", "--caves", ""}, false, ""},
      {{"gravlox", "--fast"}, false, ""},
      {{"gravlox", "--replay", "given.replay", "--caves", "x.cav"}, true, "x.cav", "given.replay"},
      {{"gravlox", "--replay"}, false, ""},
      {{"gravlox", "--help"}, true, "", "", true},
      {{"gravlox", "--caves", "--help"}, true, "--help"},
  };
  for (const Case& c : cases) {
    GameOptions options;
    std::string error;
    EXPECT_EQ(ParseGameArguments(static_cast<int>(c.argv.size()), c.argv.data(), options, error),
              c.ok)
        << c.argv.back();
    EXPECT_EQ(options.caveSet, c.caveSet);
    EXPECT_EQ(options.replay, c.replay);
    EXPECT_EQ(options.help, c.help) << c.argv.back();
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
}

// Without the menus nothing watches a given replay: that is said, never passed over in silence.
TEST(GameOptions, RefusesAReplayOnlyWhenTheMenusAreOff) {
  GameOptions given;
  given.replay = "replays/mine.replay";
  const std::string refusal = ReplayRefusal(given, false);
  EXPECT_NE(refusal.find("menu = 1"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("replays/mine.replay"), std::string::npos) << refusal;
  EXPECT_EQ(refusal.find('\n'), std::string::npos);
  EXPECT_EQ(ReplayRefusal(given, true), "");
  EXPECT_EQ(ReplayRefusal(GameOptions{}, false), "");
}

// The bytes of sets a player may name: sound ones, and ones cut or damaged in every way the
// check must see.
struct BadSets {
  std::vector<uint8_t> notASet = SoundSet(22), cutShort = SoundSet(22), lastCaveCut = SoundSet(22);
  BadSets() {
    notASet[1] = '7';
    cutShort.resize(kCaveSetHeaderBytes + 33);  // the first object runs past the end
    lastCaveCut[2 + 2 * 19] = 0xF0;             // cave T starts past the end of the file
    lastCaveCut[3 + 2 * 19] = 0x0F;
  }
};

TEST(CaveSetChoice, PlaysASoundSetAndFallsBackFromAMissingOrDamagedOne) {
  ScratchFolder folder;
  const std::string configured = folder.Path() + "/configured.cav";
  const std::string mine = folder.Path() + "/mine.cav";
  WriteBytes(configured, SoundSet(11));
  const BadSets bad;
  struct Case {
    const char* what;
    const std::vector<uint8_t>* bytes;  // nullptr: no such file
    int jewels;                         // cave A's level 1 target of the set played
    std::string reason;                 // in the warning; empty: no warning
  };
  const std::vector<uint8_t> good = SoundSet(22);
  const Case cases[] = {
      {"good", &good, 22, ""},
      {"missing", nullptr, 11, "does not exist"},
      {"not a set", &bad.notASet, 11, "not a B1 or B2 cave set"},
      {"cut short", &bad.cutShort, 11, "cave A is damaged"},
      {"last cave cut", &bad.lastCaveCut, 11, "cave T is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(mine.c_str());
    if (c.bytes != nullptr) WriteBytes(mine, *c.bytes);
    Cave cave;
    CaveSetChoice choice = LoadCaveSetFor(cave, mine, {configured, false, "own.cav"});
    ASSERT_TRUE(cave.StartCave(0, 0));
    EXPECT_EQ(cave.jewelsNeeded, c.jewels);
    EXPECT_EQ(choice.path, c.reason.empty() ? mine : configured);
    if (c.reason.empty()) {
      EXPECT_TRUE(choice.warnings.empty());
      EXPECT_EQ(choice.notice, "");
    } else {
      ASSERT_EQ(choice.warnings.size(), 1u);
      EXPECT_EQ(choice.warnings[0], "the cave set \"" + mine + "\" cannot be played (" + c.reason +
                                        "); playing \"" + configured + "\"");
      EXPECT_EQ(choice.notice, "CAVE SET NOT PLAYED: mine.cav " + c.reason);
    }
  }
  // Without --caves, gx.cfg's set quietly.
  Cave cave;
  CaveSetChoice choice = LoadCaveSetFor(cave, "", {configured, false, "own.cav"});
  EXPECT_TRUE(choice.warnings.empty());
  ASSERT_TRUE(cave.StartCave(0, 0));
  EXPECT_EQ(cave.jewelsNeeded, 11);
}

// A set in gx.cfg that cannot be played is never an empty black cave without a word: the game
// says why and plays its own set, or says that it has none to play.
TEST(CaveSetChoice, ASetInGxCfgThatCannotBePlayedGivesWayToTheGamesOwn) {
  ScratchFolder folder;
  const std::string own = folder.Path() + "/own.cav";
  const std::string configured = folder.Path() + "/configured.cav";
  WriteBytes(own, SoundSet(33));
  const BadSets bad;
  struct Case {
    const char* what;
    const std::vector<uint8_t>* bytes;  // nullptr: no such file
    bool nameCut;
    std::string reason;
  };
  const Case cases[] = {
      {"missing", nullptr, false, "does not exist"},
      {"not a set", &bad.notASet, false, "not a B1 or B2 cave set"},
      {"cut short", &bad.cutShort, false, "cave A is damaged"},
      {"last cave cut", &bad.lastCaveCut, false, "cave T is damaged"},
      {"name cut to fit", &bad.notASet, true, "its name is longer than 79 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(configured.c_str());
    if (c.bytes != nullptr) WriteBytes(configured, *c.bytes);
    Cave cave;
    const CaveSetChoice choice = LoadCaveSetFor(cave, "", {configured, c.nameCut, own});
    ASSERT_TRUE(cave.StartCave(0, 0));
    EXPECT_EQ(cave.jewelsNeeded, 33);
    EXPECT_EQ(choice.path, own);
    ASSERT_EQ(choice.warnings.size(), 1u);
    EXPECT_EQ(choice.warnings[0], "the cave set \"" + configured +
                                      "\" named in gx.cfg cannot be played (" + c.reason +
                                      "); playing \"" + own + "\"");
    EXPECT_EQ(choice.notice, "CAVE SET NOT PLAYED: configured.cav " + c.reason);
  }
  // Even the cut name of a file that is there is refused: it is not the name the player gave.
  // The HUD shortens a long name to fit the window.
  const std::string longName = folder.Path() + "/" + std::string(75 - folder.Path().size(), 'n');
  WriteBytes(longName, SoundSet(44));
  Cave cut;
  const CaveSetChoice refused = LoadCaveSetFor(cut, "", {longName, true, own});
  EXPECT_EQ(refused.path, own);
  EXPECT_EQ(refused.notice, "CAVE SET NOT PLAYED: " + std::string(25, 'n') +
                                "... its name is longer than 79 characters");

  // --caves and gx.cfg both refused: two lines, in the order tried.
  std::remove(configured.c_str());
  Cave both;
  const CaveSetChoice two =
      LoadCaveSetFor(both, folder.Path() + "/mine.cav", {configured, false, own});
  ASSERT_EQ(two.warnings.size(), 2u);
  EXPECT_NE(two.warnings[0].find("mine.cav\" cannot be played"), std::string::npos);
  EXPECT_NE(two.warnings[1].find("configured.cav\" named in gx.cfg"), std::string::npos);
  ASSERT_TRUE(both.StartCave(0, 0));
  EXPECT_EQ(both.jewelsNeeded, 33);

  // Nothing to play at all: said so, and the cave stays empty rather than half-read.
  std::remove(own.c_str());
  WriteBytes(configured, bad.cutShort);
  Cave none;
  const CaveSetChoice nothing = LoadCaveSetFor(none, "", {configured, false, own});
  ASSERT_EQ(nothing.warnings.size(), 2u);
  EXPECT_EQ(nothing.warnings[1],
            "the game's own cave set \"" + own + "\" cannot be played (does not exist)");
  EXPECT_EQ(nothing.notice, "NO CAVE SET TO PLAY: own.cav does not exist");
  EXPECT_TRUE(none.caveSetData.empty());
  EXPECT_FALSE(none.StartCave(0, 0));
}

}  // namespace
