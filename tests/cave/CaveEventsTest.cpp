// The events a tick reports: small pictured caves and moves, each with the events (kind and
// cell) that every one of its ticks must report, and what empties the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"
#include "tests/cave/CavePicture.h"
#include "tests/cave/CaveSetBuilder.h"

namespace {

using Rows = std::vector<std::string>;
using Events = std::vector<std::string>;

// Runs small caves tick by tick and compares the event list after each tick with the expected one,
// as text. An EventCase gives the picture, the set-up, the requests and the expected lists; the
// parameterised test feeds one request, runs one tick and lets Described turn the events into
// strings through KindName. Order matters in the comparison, so a case also fixes the sequence in
// which one tick reports its events. Two further tests cover the list itself: when it is emptied
// and what happens when it is full.
const char* KindName(CaveEventKind kind) {
  switch (kind) {
    case CaveEventKind::BoulderLanded: return "BoulderLanded";
    case CaveEventKind::JewelLanded: return "JewelLanded";
    case CaveEventKind::JewelCollected: return "JewelCollected";
    case CaveEventKind::EarthDug: return "EarthDug";
    case CaveEventKind::BoulderPushed: return "BoulderPushed";
    case CaveEventKind::Explosion: return "Explosion";
    case CaveEventKind::JewelExplosion: return "JewelExplosion";
    case CaveEventKind::MagicWallTurned: return "MagicWallTurned";
    case CaveEventKind::AmoebaToJewels: return "AmoebaToJewels";
    case CaveEventKind::AmoebaToBoulders: return "AmoebaToBoulders";
    case CaveEventKind::SlimePassed: return "SlimePassed";
    case CaveEventKind::ExitOpened: return "ExitOpened";
    case CaveEventKind::HeroBorn: return "HeroBorn";
    case CaveEventKind::HeroKilled: return "HeroKilled";
    case CaveEventKind::CaveLeft: return "CaveLeft";
    case CaveEventKind::TimeRunningOut: return "TimeRunningOut";
    case CaveEventKind::OutOfTime: return "OutOfTime";
  }
  // Reached by a kind that has no case above, so a missing name shows up as a question mark in the
  // failing comparison.
  return "?";
}

// "Kind column,row" for each event, in the order the tick reported them.
Events Described(const Cave& cave) {
  Events described;
  for (const CaveEvent& event : cave.events) {
    // The event holds a cell index, which the width splits up: in a cave 5 wide, cell 7 is column
    // 7 % 5 = 2 and row 7 / 5 = 1, written as 2,1.
    described.push_back(std::string(KindName(event.kind)) + " " +
                        std::to_string(event.cell % cave.width) + "," +
                        std::to_string(event.cell / cave.width));
  }
  return described;
}

void SetFalling(Cave& cave, int column, int row) {
  // A picture sets tiles only, so an element that should already be falling in the first tick
  // needs its flag set by hand.
  cave.cells[IndexOf(cave, column, row)].falling = 1;
}

// A seed whose first draw of the general-purpose generator makes a push succeed.
uint32_t SucceedingPushSeed() {
  // The search has used up the successful draw by the time it returns, so the caller has to seed
  // again with the result, as the pushing case does.
  for (uint32_t seed = 0;; ++seed) {
    GameRandom::Seed(seed);
    if (GameRandom::Next() <= 4095) return seed;
  }
}

struct EventCase {
  // Also becomes the last part of the gtest name, so it must be unique and made of letters and
  // digits without spaces.
  const char* name;
  Rows picture;
  // May be null when the picture says everything.
  std::function<void(Cave&)> setUp;  // flags and counters the picture cannot show
  // Either empty, which means no request in any tick, or at least as long as expected, since it is
  // indexed by tick without a check.
  std::vector<int> requests;         // one per tick, as the frame would give it
  // Its length decides how many ticks run. An empty inner list demands that the tick reports
  // nothing.
  std::vector<Events> expected;      // per tick
};

class TickEvents : public testing::TestWithParam<EventCase> {};

TEST_P(TickEvents, AreReportedWithTheirCells) {
  const EventCase& c = GetParam();
  Cave cave;
  SetPicture(cave, c.picture);
  // Out of reach in these small caves, so an exit stays closed. It is set before setUp so that a
  // case can lower it, as the exit case does with 2.
  cave.jewelsNeeded = 99;
  if (c.setUp) c.setUp(cave);
  for (size_t tick = 0; tick < c.expected.size(); ++tick) {
    cave.UpdateRequest(c.requests.empty() ? kNoRequest : c.requests[tick]);
    cave.Tick();
    // The comparison comes straight after the tick because the list holds one tick's events: in
    // the first case the landing of tick 2 must be gone again in tick 3.
    EXPECT_EQ(Described(cave), c.expected[tick]) << "tick " << tick + 1;
  }
}

// Acts on the cell to the right while the hero stays where he is.
const int kRightSnap = kDirRight | kSnapFlag;

// The cell tells which party is meant. A boulder from 2,1 through a magic wall at 2,2 reports 2,3,
// where it comes out, while slime reports its own cell 2,2. A fatal boulder reports its landing at
// 2,1, the explosion at 2,2 and then the killed hero. Amoeba gives one event for the whole colony:
// 3,1 for cells 2 and 3, and 2,1 for cells 1 to 3. A falling boulder that has moved but not
// landed, as in the first tick of the first case, reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickEvents,
    testing::Values(EventCase{"BoulderFallsThenLands",
                              {"#####", "# @ #", "#   #", "#...#", "#####"},
                              nullptr,
                              {},
                              {{}, {"BoulderLanded 2,2"}, {}}},
                    EventCase{"JewelLandsOnABoulder",
                              {"#####", "#.*.#", "# @ #", "#...#", "#####"},
                              [](Cave& cave) { SetFalling(cave, 2, 1); },
                              {},
                              {{"JewelLanded 2,1"}}},
                    EventCase{"TwoBouldersLandInOneTick",
                              {"######", "#@  @#", "#....#", "######"},
                              [](Cave& cave) {
                                // Both boulders have earth directly below, so both land in the
                                // first tick; the expected order, column 1 before column 4, is
                                // that of the cells in the row.
                                SetFalling(cave, 1, 1);
                                SetFalling(cave, 4, 1);
                              },
                              {},
                              {{"BoulderLanded 1,1", "BoulderLanded 4,1"}}},
                    EventCase{"HeroCollectsAJewel",
                              {"#####", "#A* #", "#####"},
                              nullptr,
                              {kDirRight, kNoRequest},
                              {{"JewelCollected 2,1"}, {}}},
                    EventCase{"TheJewelNeededOpensTheExit",
                              {"######", "#A**x#", "######"},
                              [](Cave& cave) { cave.jewelsNeeded = 2; },
                              {kDirRight, kDirRight, kDirRight},
                              {{"JewelCollected 2,1"},
                               {"JewelCollected 3,1", "ExitOpened 4,1"},
                               {"CaveLeft 4,1"}}},
                    EventCase{"HeroDigsAndSnapsEarth",
                              {"#####", "#A..#", "#####"},
                              nullptr,
                              {kDirRight, kRightSnap},
                              {{"EarthDug 2,1"}, {"EarthDug 3,1"}}},
                    EventCase{"HeroPushesABoulder",
                              {"#####", "#A@ #", "#...#", "#####"},
                              [](Cave&) { GameRandom::Seed(SucceedingPushSeed()); },
                              {kDirRight},
                              {{"BoulderPushed 3,1"}}},
                    EventCase{"BoulderOnAFireflyExplodes",
                              {"#####", "#.@.#", "#E0E#", "#####"},
                              [](Cave& cave) { SetFalling(cave, 2, 1); },
                              {},
                              {{"BoulderLanded 2,1", "Explosion 2,2"}}},
                    EventCase{"BoulderOnAButterflyMakesJewels",
                              {"#####", "#.@.#", "#EXE#", "#####"},
                              [](Cave& cave) { SetFalling(cave, 2, 1); },
                              {},
                              {{"BoulderLanded 2,1", "JewelExplosion 2,2"}}},
                    EventCase{"BoulderOnTheHeroKillsHim",
                              {"#####", "#.@.#", "#.A.#", "#####"},
                              [](Cave& cave) { SetFalling(cave, 2, 1); },
                              {},
                              {{"BoulderLanded 2,1", "Explosion 2,2", "HeroKilled 2,2"}}},
                    EventCase{"FireflyBesideTheHero",
                              {"#####", "#0A.#", "#####"},
                              nullptr,
                              {},
                              {{"Explosion 1,1", "HeroKilled 2,1"}}},
                    EventCase{"MagicWallTurnsABoulder",
                              {"#####", "#.@.#", "#.e.#", "#   #", "#...#", "#####"},
                              [](Cave& cave) { SetFalling(cave, 2, 1); },
                              {},
                              {{"MagicWallTurned 2,3"}}},
                    EventCase{"ABoulderLostInTheMagicWallTurnsNothing",
                              {"#####", "#.@.#", "#.e.#", "#...#", "#####"},
                              [](Cave& cave) { SetFalling(cave, 2, 1); },
                              {},
                              {{}}},
                    EventCase{"SlimeLetsAJewelThrough",
                              {"#####", "#.*.#", "#.w.#", "#   #", "#...#", "#####"},
                              nullptr,
                              {},
                              {{"SlimePassed 2,2"}}},
                    EventCase{"EnclosedAmoebaTurnsIntoJewels",
                              {"######", "#EWWE#", "######"},
                              nullptr,
                              {},
                              {{"AmoebaToJewels 3,1"}}},
                    EventCase{"AmoebaAtItsLimitTurnsIntoBoulders",
                              {"#######", "#WWW..#", "#######"},
                              [](Cave& cave) { cave.amoebaCount = cave.amoebaLimit; },
                              {},
                              {{"AmoebaToBoulders 2,1"}}},
                    EventCase{"TheEntranceOpens",
                              {"#####", "#.S.#", "#####"},
                              [](Cave& cave) { cave.ticksPlayed = 16; },
                              {},
                              {{"HeroBorn 2,1"}, {}}},
                    EventCase{"AQuietCaveReportsNothing",
                              {"#####", "#A..#", "#@..#", "#####"},
                              nullptr,
                              {kNoRequest},
                              {{}}}),
    [](const testing::TestParamInfo<EventCase>& param) { return param.param.name; });

TEST(CaveEventsList, IsEmptiedByATicklessAdvanceAndByStartingACave) {
  Cave cave;
  SetPicture(cave, {"#####", "#A* #", "#####"});
  cave.jewelsNeeded = 9;
  cave.UpdateRequest(kDirRight);
  // A whole tick passes, so Advance returns true and the list holds what that tick reported.
  EXPECT_TRUE(cave.Advance(1.0));
  EXPECT_EQ(Described(cave), (Events{"JewelCollected 2,1"}));
  // Half a tick is not enough to run one, yet the call still empties the list, so a frame without
  // a tick cannot see the same event twice.
  EXPECT_FALSE(cave.Advance(0.5));
  EXPECT_TRUE(cave.events.empty());

  // Put in by hand to give the failing and the succeeding start something to keep or to clear.
  cave.events.Add(CaveEventKind::CaveLeft, 6);
  EXPECT_FALSE(cave.StartCave(0, 0));  // no cave set: nothing starts, the events stay
  EXPECT_EQ(cave.events.size(), 1);
  TestCaveRecord record;
  // An object stream holding just its end mark is enough for the cave to start.
  record.objects = stream2::End();
  cave.caveSetData = BuildCaveSet('2', {record});
  EXPECT_TRUE(cave.StartCave(0, 0));
  EXPECT_TRUE(cave.events.empty());
}

TEST(CaveEventsList, KeepsTheFirstEventsOfAnOverfullTick) {
  CaveEventList list;
  // The cell numbers count up from 0, so each stored event shows which Add call it came from.
  for (int i = 0; i < CaveEventList::kCapacity + 10; ++i) list.Add(CaveEventKind::JewelLanded, i);
  EXPECT_EQ(list.size(), CaveEventList::kCapacity);
  // The last item is the one added at kCapacity - 1: the ten later events were dropped and did not
  // push out earlier ones.
  EXPECT_EQ(list.items.back().cell, CaveEventList::kCapacity - 1);
  EXPECT_EQ(list.Count(CaveEventKind::JewelLanded), CaveEventList::kCapacity);
}

}  // namespace
