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
  };
  const Case cases[] = {
      {{"gravlox"}, true, ""},
      {{"gravlox", "--caves", "/home/p/mine.cav"}, true, "/home/p/mine.cav"},
      {{"gravlox", "--caves"}, false, ""},
      {{"gravlox", "--caves", ""}, false, ""},
      {{"gravlox", "--fast"}, false, ""},
      {{"gravlox", "--replay", "given.replay", "--caves", "x.cav"}, true, "x.cav", "given.replay"},
      {{"gravlox", "--replay"}, false, ""},
  };
  for (const Case& c : cases) {
    GameOptions options;
    std::string error;
    EXPECT_EQ(ParseGameArguments(static_cast<int>(c.argv.size()), c.argv.data(), options, error),
              c.ok)
        << c.argv.back();
    EXPECT_EQ(options.caveSet, c.caveSet);
    EXPECT_EQ(options.replay, c.replay);
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
}

TEST(CaveSetChoice, PlaysASoundSetAndFallsBackFromAMissingOrDamagedOne) {
  ScratchFolder folder;
  const std::string configured = folder.Path() + "/configured.cav";
  const std::string mine = folder.Path() + "/mine.cav";
  WriteBytes(configured, SoundSet(11));

  std::vector<uint8_t> notASet = SoundSet(22);
  notASet[1] = '7';
  std::vector<uint8_t> cutShort = SoundSet(22);
  cutShort.resize(kCaveSetHeaderBytes + 33);  // the first object runs past the end
  std::vector<uint8_t> lastCaveCut = SoundSet(22);
  lastCaveCut[2 + 2 * 19] = 0xF0;  // cave T starts past the end of the file
  lastCaveCut[3 + 2 * 19] = 0x0F;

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
      {"not a set", &notASet, 11, "not a B1 or B2 cave set"},
      {"cut short", &cutShort, 11, "cave A is damaged"},
      {"last cave cut", &lastCaveCut, 11, "cave T is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(mine.c_str());
    if (c.bytes != nullptr) WriteBytes(mine, *c.bytes);
    Cave cave;
    CaveSetChoice choice = LoadCaveSetFor(cave, mine, configured.c_str());
    ASSERT_TRUE(cave.StartCave(0, 0));
    EXPECT_EQ(cave.jewelsNeeded, c.jewels);
    EXPECT_EQ(choice.path, c.reason.empty() ? mine : configured);
    if (c.reason.empty()) {
      EXPECT_EQ(choice.warning, "");
    } else {
      EXPECT_NE(choice.warning.find(c.reason), std::string::npos) << choice.warning;
      EXPECT_NE(choice.warning.find(mine), std::string::npos) << choice.warning;
      EXPECT_EQ(choice.warning.find('\n'), std::string::npos);
    }
  }
  // Without --caves, gx.cfg's set quietly.
  Cave cave;
  CaveSetChoice choice = LoadCaveSetFor(cave, "", configured.c_str());
  EXPECT_EQ(choice.warning, "");
  ASSERT_TRUE(cave.StartCave(0, 0));
  EXPECT_EQ(cave.jewelsNeeded, 11);
}

}  // namespace
