// The element rules, one tick at a time on small pictured caves: falling and rolling, magic
// wall and slime, creatures, amoeba, expanding wall, explosion stages and the entrance.
#include <gtest/gtest.h>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"
#include "tests/cave/CavePicture.h"

namespace {

using Rows = std::vector<std::string>;

// Each test pictures a small cave, marks cells by hand where a rule depends on more than the tile,
// runs a tick and compares the picture or single cells. At gives a writable reference into the
// cave's cells, used both to prepare state such as falling, dir and born and to check it. Two
// generators feed the rules: the global GameRandom for the amoeba and the cave's own randomState
// for slime. Tests that depend on a draw first search for a seed or state that gives it, then set
// it again before the tick.
CaveCell& At(Cave& cave, int column, int row) {
  return cave.cells[IndexOf(cave, column, row)];
}

// Two pictures of equal size, one tick apart; the name becomes the last part of the test name.
struct RollCase {
  const char* name;
  Rows before;
  Rows after;
};

// No cell is marked as falling here, so these cases cover only elements at rest; FallingBoulder
// covers the others.
class RestingBoulder : public testing::TestWithParam<RollCase> {};

// A roll needs space beside the element and also below that side cell. Left is tried before right,
// and the tick ends with the element beside its support: it does not drop in the same tick.
TEST_P(RestingBoulder, RollsOnlyOffRoundedElementsLeftFirst) {
  Cave cave;
  SetPicture(cave, GetParam().before);
  cave.Tick();
  EXPECT_EQ(Picture(cave), GetParam().after);
}

// The cases differ from each other in one or two cells. Earth at the left, or at the lower left,
// sends the boulder right; earth at both lower corners holds it. Above the magic wall both sides
// are free, yet a resting boulder neither rolls nor passes through. The earth row keeps lower
// elements from falling away.
INSTANTIATE_TEST_SUITE_P(Cases, RestingBoulder,
                         testing::Values(RollCase{"StaysOnEarth",
                                                  {"#####", "# @ #", "# . #", "#...#", "#####"},
                                                  {"#####", "# @ #", "# . #", "#...#", "#####"}},
                                         RollCase{"RollsLeftOffBrick",
                                                  {"#####", "# @ #", "# E #", "#...#", "#####"},
                                                  {"#####", "#@  #", "# E #", "#...#", "#####"}},
                                         RollCase{"RollsLeftOffABoulder",
                                                  {"#####", "# @ #", "# @ #", "#...#", "#####"},
                                                  {"#####", "#@  #", "# @ #", "#...#", "#####"}},
                                         RollCase{"RollsLeftOffAJewel",
                                                  {"#####", "# * #", "# * #", "#...#", "#####"},
                                                  {"#####", "#*  #", "# * #", "#...#", "#####"}},
                                         RollCase{"RollsRightWhenLeftIsTaken",
                                                  {"#####", "#.@ #", "# E #", "#...#", "#####"},
                                                  {"#####", "#. @#", "# E #", "#...#", "#####"}},
                                         RollCase{"RollsRightWhenDownLeftIsTaken",
                                                  {"#####", "# @ #", "#.E #", "#...#", "#####"},
                                                  {"#####", "#  @#", "#.E #", "#...#", "#####"}},
                                         RollCase{"StaysWhenBothSidesAreTaken",
                                                  {"#####", "# @ #", "#.E.#", "#...#", "#####"},
                                                  {"#####", "# @ #", "#.E.#", "#...#", "#####"}},
                                         RollCase{"FallsIntoSpace",
                                                  {"#####", "# @ #", "#   #", "#...#", "#####"},
                                                  {"#####", "#   #", "# @ #", "#...#", "#####"}},
                                         RollCase{"StaysAboveAMagicWall",
                                                  {"#####", "# @ #", "# e #", "#   #", "#####"},
                                                  {"#####", "# @ #", "# e #", "#   #", "#####"}}),
                         [](const testing::TestParamInfo<RollCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name must be unique in the suite.
                           return param.param.name;
                         });

// The upper boulder is handled while the lower one is still beneath it, so it lands and stays in
// row 1 although both sides are free. The lower one then falls to row 3, which leaves a gap of one
// row between them.
TEST(FallingBoulder, LandsOnAFallingBoulderWithoutRollingOff) {
  Cave cave;
  SetPicture(cave, {"#####", "# @ #", "# @ #", "#   #", "#...#", "#####"});
  At(cave, 2, 1).falling = 1;
  At(cave, 2, 2).falling = 1;
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#####", "# @ #", "#   #", "# @ #", "#...#", "#####"}));
  EXPECT_EQ(At(cave, 2, 1).falling, 0);  // landed, so cleared at the end of the tick
  EXPECT_EQ(At(cave, 2, 1).landed, 0);
  EXPECT_EQ(At(cave, 2, 3).falling, 1);
}

TEST(FallingBoulder, RollsOffRestingElementsAndLandsOnEarth) {
  Cave cave;
  SetPicture(cave, {"#####", "# @ #", "# @ #", "#...#", "#####"});
  // The lower boulder is at rest, so this time the upper one rolls off, and it keeps falling set
  // while it moves sideways.
  At(cave, 2, 1).falling = 1;
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#@  #", "# @ #", "#...#", "#####"}));
  EXPECT_EQ(At(cave, 1, 1).falling, 1);
  EXPECT_EQ(At(cave, 1, 1).dir, kDirLeft);
  SetPicture(cave, {"#####", "# @ #", "# . #", "#####"});
  At(cave, 2, 1).falling = 1;
  At(cave, 2, 1).dir = kDirDown;
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#####", "# @ #", "# . #", "#####"}));
  EXPECT_EQ(At(cave, 2, 1).falling, 0);
  // 8 means no direction: landing clears the motion along with the falling mark.
  EXPECT_EQ(At(cave, 2, 1).dir, 8);
}

// The wall passes only falling elements, and the new element appears two rows down in the same
// tick. It is still falling, so it can go on in the next tick. It is clipped while it moves out of
// the wall.
TEST(MagicWall, TurnsAFallingJewelIntoABoulderBelowIt) {
  Cave cave;
  SetPicture(cave, {"#####", "# * #", "# e #", "#   #", "#####"});
  At(cave, 2, 1).falling = 1;
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#   #", "# e #", "# @ #", "#####"}));
  EXPECT_EQ(At(cave, 2, 3).falling, 1);
  EXPECT_EQ(At(cave, 2, 3).clipped, 1);
  EXPECT_EQ(At(cave, 2, 3).dir, kDirDown);
  EXPECT_EQ(At(cave, 2, 2).ghostTile, MagicWall);  // the wall the jewel passed
  EXPECT_EQ(At(cave, 2, 2).ghostEaten, 1);
}

// Without space under the wall the element is lost: its old cell empties and the earth stays. Only
// the ghost on the wall cell still shows it, keeping the angle of 180 and starting one cell back,
// at shift -1.
TEST(MagicWall, SwallowsAFallingElementWithNoRoomBelow) {
  Cave cave;
  SetPicture(cave, {"#####", "# @ #", "# e #", "# . #", "#####"});
  At(cave, 2, 1).falling = 1;
  At(cave, 2, 1).angle = 180.0;
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#   #", "# e #", "# . #", "#####"}));
  const CaveCell& wall = At(cave, 2, 2);
  EXPECT_EQ(wall.ghostTile, Boulder);
  EXPECT_EQ(wall.ghostAngle, 180.0);
  EXPECT_EQ(wall.ghostDir, kDirDown);
  EXPECT_EQ(wall.ghostShift, -1.0);
  EXPECT_EQ(wall.ghostEaten, 0);
}

TEST(FallingBoulder, ExplodesWhatItLandsOn) {
  struct Case {
    char victim;
    char explosion;
  };
  // The blast is the three by three block around the victim at (3, 2), so it also takes the
  // boulder above, the earth beside and the jewel below. A butterfly gives the kind of explosion
  // that ends in jewels.
  for (Case c : {Case{'A', ':'}, Case{'0', ':'}, Case{'X', 'j'}}) {
    SCOPED_TRACE(c.victim);
    Cave cave;
    SetPicture(cave,
               {"#######", "#  @  #", std::string("# .") + c.victim + ". #", "#  *  #", "#######"});
    At(cave, 3, 1).falling = 1;
    cave.Tick();
    const std::string row = std::string("# ") + std::string(3, c.explosion) + " #";
    EXPECT_EQ(Picture(cave), (Rows{"#######", row, row, row, "#######"}));
  }
}

// Left and right are relative to the heading. Facing up, the firefly goes to column 1 and the
// butterfly to column 3. The butterfly moves into a cell that is handled later in the same tick,
// yet makes only one move.
TEST(Creatures, FireflyTriesLeftFirstAndButterflyRight) {
  Cave cave;
  SetPicture(cave, {"#####", "#   #", "# 0 #", "#   #", "#####"});
  At(cave, 2, 2).dir = kDirUp;
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#   #", "#0  #", "#   #", "#####"}));
  EXPECT_EQ(At(cave, 1, 2).dir, kDirLeft);
  SetPicture(cave, {"#####", "#   #", "# X #", "#   #", "#####"});  // dir 8 counts as up
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#   #", "#  X#", "#   #", "#####"}));
  EXPECT_EQ(At(cave, 3, 2).dir, kDirRight);
  // Facing right, the firefly's left is the cell above, which is brick, so it goes straight on to
  // column 2.
  SetPicture(cave, {"#####", "#E  #", "#0  #", "#####"});  // left blocked: ahead
  At(cave, 1, 2).dir = kDirRight;
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#E  #", "# 0 #", "#####"}));
}

TEST(Creatures, FireflyBoxedInTurnsRightAQuarterPerTick) {
  Cave cave;
  SetPicture(cave, {"####", "#0E#", "#E #", "####"});
  At(cave, 1, 1).dir = kDirUp;
  // It turns away from the side it tries first. Five ticks make a full turn and one quarter more,
  // so the wrap from left to up is covered.
  for (int expected : {kDirRight, kDirDown, kDirLeft, kDirUp, kDirRight}) {
    cave.Tick();
    EXPECT_EQ(At(cave, 1, 1).tile, Firefly);
    EXPECT_EQ(At(cave, 1, 1).dir, expected);
  }
}

TEST(Creatures, ExplodeNextToASettledHeroOrAmoebaOnly) {
  Cave cave;
  SetPicture(cave, {"#####", "#   #", "# 0A#", "#   #", "#####"});
  At(cave, 3, 2).born = 1;  // the hero does not act here
  cave.Tick();
  // The blast is centred on the creature in column 2, not on the hero in column 3; otherwise
  // column 1 would stay empty.
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#:::#", "#:::#", "#:::#", "#####"}));
  SetPicture(cave, {"#####", "#   #", "# XW#", "#   #", "#####"});
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#jjj#", "#jjj#", "#jjj#", "#####"}));
}

// The generator state after `draws` draws from `seed`.
uint32_t StateAfterDraws(uint32_t seed, int draws) {
  // This reseeds the one shared generator, so the sequence a test was using is gone afterwards.
  GameRandom::Seed(seed);
  for (int i = 0; i < draws; ++i) GameRandom::Next();
  return GameRandom::State();
}

int CountTiles(const Cave& cave, uint8_t element) {
  int count = 0;
  for (const CaveCell& cell : cave.cells) count += cell.tile == element;
  return count;
}

TEST(Amoeba, EnclosedAmoebaTurnsIntoJewelsAtTheEndOfTheTick) {
  Cave cave;
  SetPicture(cave, {"#####", "#EEE#", "#EWE#", "#EEE#", "#####"});
  GameRandom::Seed(3);
  cave.Tick();
  // Brick on all four sides leaves nowhere to grow, and one such cell is enough for the change.
  EXPECT_EQ(At(cave, 2, 2).tile, Jewel);
  EXPECT_EQ(At(cave, 2, 2).born, 1);  // stays put for the whole next tick
  EXPECT_EQ(cave.amoebaCount, 1);
  EXPECT_EQ(GameRandom::State(), StateAfterDraws(3, 1));
}

// 722 amoeba cells: rows 1 to 19 full, earth below. The first 200 visits all find only amoeba
// and steel around them, so the whole amoeba counts as enclosed and turns into jewels.
TEST(Amoeba, ReachingTheLimitWhileEnclosedTurnsItIntoJewels) {
  Cave cave;
  std::vector<std::string> rows(22, "#" + std::string(38, 'W') + "#");
  rows[0] = rows[21] = std::string(40, '#');
  rows[20] = "#" + std::string(38, '.') + "#";
  SetPicture(cave, rows);
  GameRandom::Seed(12345);
  cave.Tick();
  // Rows 1 to 5 give 190 visits and ten cells of row 6 the rest. The first cell touching earth
  // would be visit 685, at the start of row 19, so the limit comes long before it.
  EXPECT_EQ(cave.amoebaCount, 200);
  EXPECT_EQ(GameRandom::State(), StateAfterDraws(12345, 200));
  EXPECT_EQ(CountTiles(cave, Amoeba), 0);
  EXPECT_EQ(CountTiles(cave, Jewel), 722);
}

TEST(Amoeba, AtTheLimitTurnsIntoBouldersAtTheNextTickStart) {
  Cave cave;
  std::vector<std::string> rows(22, "#" + std::string(38, 'W') + "#");
  rows[0] = rows[21] = std::string(40, '#');
  // With the earth above the amoeba, the first visits already find room and it does not count as
  // enclosed.
  rows[1] = "#" + std::string(38, '.') + "#";
  SetPicture(cave, rows);
  GameRandom::Seed(12345);
  cave.Tick();
  EXPECT_GE(cave.amoebaCount, 200);
  // A grown cell is counted as well as the visited one, so a last visit at 199 that grows ends at
  // 201.
  EXPECT_LE(cave.amoebaCount, 201);
  // Counted after the first tick, because growth may have added to the 722 cells of the picture.
  const int amoeba = CountTiles(cave, Amoeba);
  const uint32_t afterFirstTick = GameRandom::State();
  cave.Tick();
  EXPECT_EQ(CountTiles(cave, Amoeba), 0);
  EXPECT_EQ(CountTiles(cave, Boulder), amoeba);
  EXPECT_EQ(cave.amoebaCount, 0);
  EXPECT_EQ(GameRandom::State(), StateAfterDraws(afterFirstTick, amoeba));
}

// A seed whose first two draws do not grow the amoeba (k of 4 or more).
uint32_t SeedWithoutGrowth() {
  // The search leaves the generator two draws past the seed it returns, so the caller must seed
  // again.
  for (uint32_t seed = 1;; ++seed) {
    GameRandom::Seed(seed);
    const double first = GameRandom::Next();
    const double second = GameRandom::Next();
    // k is the draw scaled to 0 .. 255 with the top bit removed. A draw of 500 gives 3 and would
    // grow; 600 gives 4 and does not. Values from 128 wrap to 0, so 128 to 131 grow as well.
    if ((static_cast<int>(first / 32767.0 * 255.0) & 0x7F) >= 4 &&
        (static_cast<int>(second / 32767.0 * 255.0) & 0x7F) >= 4) {
      return seed;
    }
  }
}

TEST(Amoeba, DrawsOncePerVisitBelowTheLimitAndOncePerConvertedCell) {
  Cave cave;
  SetPicture(cave, {"######", "#WWW #", "#....#", "######"});
  cave.amoebaLimit = 2;
  // Growth would add a cell and use up the limit of 2, which would upset the counts checked below.
  const uint32_t seed = SeedWithoutGrowth();
  GameRandom::Seed(seed);
  cave.Tick();
  EXPECT_EQ(cave.amoebaCount, 2);  // the third cell is past the limit
  EXPECT_EQ(cave.amoebaEnclosed, 0);
  EXPECT_EQ(GameRandom::State(), StateAfterDraws(seed, 2));
  cave.Tick();
  // All three cells change, including the one that was past the limit and never drew.
  EXPECT_EQ(Picture(cave), (Rows{"######", "#@@@ #", "#....#", "######"}));
  EXPECT_EQ(GameRandom::State(), StateAfterDraws(seed, 5));
  // Goes back to the state after the first tick's two draws, so the next three numbers are the
  // ones used for the boulders, column by column.
  StateAfterDraws(seed, 2);
  for (int column = 1; column <= 3; ++column) {
    const double r = GameRandom::Next();
    // Each draw picks a quarter turn: 20000 / 32767 * 4 is 2.44, cut to 2, which gives 180
    // degrees.
    EXPECT_EQ(At(cave, column, 1).angle, static_cast<int>(r / 32767.0 * 4) * 90.0);
  }
}

TEST(Amoeba, GrowsIntoTheDirectionOfItsDraw) {
  // Find seeds whose first draw grows up, left, right and down (k = 0 .. 3).
  for (int wanted = 0; wanted < 4; ++wanted) {
    uint32_t seed = 0;
    for (;; ++seed) {
      GameRandom::Seed(seed);
      const double r = GameRandom::Next();
      if ((static_cast<int>(r / 32767.0 * 255.0) & 0x7F) == wanted) break;
    }
    Cave cave;
    SetPicture(cave, {"#####", "#...#", "#.W.#", "#...#", "#####"});
    GameRandom::Seed(seed);
    cave.Tick();
    // Target cells in the order of k: up (2, 1), left (1, 2), right (3, 2), down (2, 3).
    const int columns[] = {2, 1, 3, 2};
    const int rowsOf[] = {1, 2, 2, 3};
    SCOPED_TRACE(wanted);
    EXPECT_EQ(At(cave, columns[wanted], rowsOf[wanted]).tile, Amoeba);
    EXPECT_EQ(At(cave, columns[wanted], rowsOf[wanted]).growing, 1);
    EXPECT_EQ(At(cave, columns[wanted], rowsOf[wanted]).ghostTile, Earth);
    EXPECT_EQ(At(cave, 2, 2).tile, Amoeba);
    // One visit plus one grown cell. A cell grown right or down lies ahead of the scan but is not
    // visited again in this tick, or the count would be higher.
    EXPECT_EQ(cave.amoebaCount, 2);
  }
}

// Finds a cave generator state whose next number is (or is not) zero.
uint16_t StateGiving(bool zero) {
  // A fresh cave per state keeps the probes independent, and all 65536 values of the 16-bit state
  // are tried.
  for (uint32_t state = 0; state < 65536; ++state) {
    Cave probe;
    probe.randomState = static_cast<uint16_t>(state);
    if ((probe.NextRandom() == 0) == zero) return static_cast<uint16_t>(state);
  }
  return 0;
}

TEST(Slime, LetsBouldersAndJewelsThroughWhenTheMaskedDrawIsZero) {
  struct Case {
    uint32_t mask;
    bool zeroDraw;
    bool passes;
  };
  // The draw is ANDed with the mask and zero lets the jewel through. Mask 0 therefore passes even
  // a non-zero draw, while 0xFF passes a zero draw and stops the other.
  for (Case c : {Case{0, false, true}, Case{0xFF, true, true}, Case{0xFF, false, false}}) {
    SCOPED_TRACE(c.mask);
    Cave cave;
    // The jewel is not marked as falling: slime takes resting elements too, unlike the magic wall,
    // and leaves their kind unchanged.
    SetPicture(cave, {"#####", "# * #", "# w #", "#   #", "#####"});
    cave.slimeMask = c.mask;
    cave.randomState = StateGiving(c.zeroDraw);
    cave.Tick();
    if (c.passes) {
      EXPECT_EQ(Picture(cave), (Rows{"#####", "#   #", "# w #", "# * #", "#####"}));
      EXPECT_EQ(At(cave, 2, 3).falling, 1);
      EXPECT_EQ(At(cave, 2, 3).clipped, 1);
      EXPECT_EQ(At(cave, 2, 2).ghostTile, Jewel);
      EXPECT_EQ(At(cave, 2, 2).ghostEaten, 0);
    } else {
      EXPECT_EQ(Picture(cave), (Rows{"#####", "# * #", "# w #", "#   #", "#####"}));
    }
  }
}

// Nothing lies above this slime, yet one number is drawn, so the slime cells in a cave affect the
// sequence for everything after them.
TEST(Slime, DrawsOnEveryVisit) {
  Cave cave;
  SetPicture(cave, {"#####", "#.w.#", "#...#", "#####"});
  cave.randomState = 1234;
  cave.Tick();
  Cave reference;
  reference.randomState = 1234;
  reference.NextRandom();
  EXPECT_EQ(cave.randomState, reference.randomState);
}

TEST(ExpandingWall, GrowsOneCellToEachSidePerTick) {
  Cave cave;
  SetPicture(cave, {"#######", "#  =  #", "#######"});
  cave.Tick();
  // The new right cell is marked as growing and waits for the next tick; growing at once, it would
  // fill column 5 already.
  EXPECT_EQ(Picture(cave), (Rows{"#######", "# === #", "#######"}));
  EXPECT_EQ(At(cave, 2, 1).growing, 1);
  cave.Tick();
  EXPECT_EQ(Picture(cave), (Rows{"#######", "#=====#", "#######"}));
}

TEST(Stages, ExplosionsLastFiveTicksAndBirthsThree) {
  struct Case {
    char element;
    int ticks;
    uint8_t result;
  };
  for (Case c : {Case{':', 5, Space}, Case{'j', 5, Jewel}, Case{'b', 3, Tunko}}) {
    Cave cave;
    SetPicture(cave, {"###", std::string("#") + c.element + "#", "#E#", "###"});
    // For these elements dir holds the stage, and 0 is the first one.
    At(cave, 1, 1).dir = 0;
    const uint8_t start = At(cave, 1, 1).tile;
    for (int tick = 1; tick <= c.ticks; ++tick) {
      cave.Tick();
      // An explosion is still there after tick 4 and gives its result on tick 5. The brick below
      // keeps a new jewel in its cell.
      EXPECT_EQ(At(cave, 1, 1).tile, tick < c.ticks ? start : c.result) << c.element << tick;
    }
  }
}

TEST(Entrance, TurnsIntoABirthAtTick17) {
  Cave cave;
  SetPicture(cave, {"###", "#S#", "#E#", "###"});
  for (int tick = 1; tick <= 20; ++tick) {
    ASSERT_TRUE(cave.Advance(1.0));
    // The birth starts at tick 17 and lasts three ticks, so the hero stands there from tick 20.
    const uint8_t expected = tick < 17 ? Entrance : tick < 20 ? TunkoBirth : Tunko;
    EXPECT_EQ(At(cave, 1, 1).tile, expected) << tick;
  }
}

}  // namespace
