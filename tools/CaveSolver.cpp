// The cave solver: a beam search, one tick per layer, over the nine requests a player can give.
// Each position is a cave played by the real rules; positions whose grid, request state and
// generator state were seen before are dropped, and the rest are ranked by waypoints reached,
// jewels collected and the walking distance to the next jewel or, with enough jewels, to the
// open exit, with no more than a share of the beam for any one cell of the hero.
#include "tools/CaveSolver.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "platform/core/GameRandom.h"
#include "tools/CaveToolSupport.h"

namespace {

constexpr char kMoves[] = {'.', 'U', 'R', 'D', 'L', 'u', 'r', 'd', 'l'};
constexpr int kMoveCount = 9;

// Walking costs of the distance map: a boulder may be pushed sideways or may fall away, a cell
// beside a creature is one to pass quickly.
constexpr int kStepCost = 2;
constexpr int kBoulderCost = 8;
constexpr int kCreatureNearCost = 10;
constexpr int kBrickCost = 40;  // only when nothing can be reached otherwise
constexpr int kNoPath = 4000;

// Score weights: a collected jewel outweighs any distance; a jewel lying in the cave (made by
// a butterfly, a magic wall or an amoeba) is worth working toward.
constexpr long kWaypointWeight = 100000000;
constexpr long kCollectedWeight = 100000;
constexpr long kJewelInCaveWeight = 3000;
constexpr long kDistanceWeight = 10;

constexpr double kBirthTicks = 24.0;  // the entrance opens after 17 ticks, the birth takes 3

bool IsCreature(uint8_t tile) {
  return tile == Firefly || tile == Butterfly;
}

// A hash of everything that decides how the cave goes on: the cells' elements, the facing of
// creatures and the stage of explosions, the falling flags, the hero's request state and the
// general-purpose generator (taken as the cave's, right after its tick).
uint64_t PositionHash(const Cave& cave) {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  for (const CaveCell& cell : cave.cells) {
    uint8_t tile = cell.tile;
    bool keepsDir =
        IsCreature(tile) || tile == Explosion || tile == JewelExplosion || tile == TunkoBirth;
    mix(static_cast<uint64_t>(tile) | (keepsDir ? uint64_t(cell.dir) << 8 : 0) |
        uint64_t(cell.falling) << 16);
  }
  mix(static_cast<uint64_t>(cave.input) | static_cast<uint64_t>(cave.queuedInput) << 8 |
      static_cast<uint64_t>(cave.performedMove) << 16 |
      static_cast<uint64_t>(cave.lastDirection) << 24 | uint64_t(cave.cornerAssist) << 32);
  mix(static_cast<uint64_t>(cave.jewelsCollected));
  // Until the hero is born the grid may stand still while the entrance counts the ticks.
  mix(static_cast<uint64_t>(std::min(cave.elapsedTicks, kBirthTicks)));
  // A push that failed its one-in-eight draw leaves the grid as it was but not the generator.
  mix(GameRandom::State());
  return hash;
}

// What the search needs to know of a position.
struct Assessment {
  bool heroAlive = false;  // Tunko, its birth or the entrance is in the cave
  bool heroBorn = false;   // Tunko itself is in the cave
  int heroCell = -1;
  long score = 0;
};

// Distance map from the hero over the cells it can walk or clear (Dial's bucket queue on a
// ring of buckets wider than the dearest step), to the nearest cell that `isTarget` accepts;
// kNoPath when there is none. With `throughBrick`, brick walls count as passable at a high
// cost: explosions may open them.
constexpr int kBucketRing = 64;
static_assert(kStepCost + kBrickCost + kCreatureNearCost < kBucketRing);

template <typename Target>
int WalkingDistance(const Cave& cave, int hero, bool throughBrick, Target isTarget) {
  const int cellCount = cave.width * cave.height;
  static thread_local std::vector<int> distance;
  static thread_local std::array<std::vector<int>, kBucketRing> buckets;
  distance.assign(cellCount, kNoPath);
  for (auto& bucket : buckets) bucket.clear();
  distance[hero] = 0;
  buckets[0].push_back(hero);
  int pending = 1;
  const int steps[4] = {-cave.width, -1, 1, cave.width};
  for (int d = 0; d < kNoPath && pending > 0; ++d) {
    std::vector<int>& bucket = buckets[d % kBucketRing];
    for (size_t k = 0; k < bucket.size(); ++k) {
      int cell = bucket[k];
      --pending;
      if (distance[cell] != d) continue;
      if (cell != hero && isTarget(cell)) return d;
      for (int step : steps) {
        int next = cell + step;
        if (!cave.InGrid(next)) continue;
        uint8_t tile = cave.cells[next].tile;
        int cost = kStepCost;
        if (tile == Boulder) {
          if (step == steps[0] || step == steps[3]) continue;  // pushed sideways only
          cost = kBoulderCost;
        } else if (throughBrick && tile == BrickWall) {
          cost = kBrickCost;
        } else if (tile != Space && tile != Earth && tile != Jewel && tile != Exit) {
          continue;
        }
        if (tile == Exit && cave.jewelsCollected < cave.jewelsNeeded) continue;
        for (int around : steps) {
          if (cave.InGrid(next + around) && IsCreature(cave.cells[next + around].tile)) {
            cost += kCreatureNearCost;
            break;
          }
        }
        int reached = d + cost;
        if (reached < distance[next]) {
          distance[next] = reached;
          buckets[reached % kBucketRing].push_back(next);
          ++pending;
        }
      }
    }
    bucket.clear();
  }
  return kNoPath;
}

// `waypoint`: the cell the hero is to reach next, or -1 to go for the jewels and the exit.
Assessment Assess(const Cave& cave, int waypoint, int waypointsReached) {
  Assessment result;
  int hero = -1;
  int jewelsInCave = 0;
  const int cellCount = cave.width * cave.height;
  for (int i = 0; i < cellCount; ++i) {
    uint8_t tile = cave.cells[i].tile;
    if (tile == Tunko) {
      if (hero < 0) hero = i;
      result.heroBorn = true;
      result.heroAlive = true;
    } else if (tile == TunkoBirth || tile == Entrance) {
      result.heroAlive = true;
    } else if (tile == Jewel || tile == JewelExplosion) {
      ++jewelsInCave;
    }
  }
  if (!result.heroBorn) return result;
  result.heroCell = hero;
  const int needed = cave.jewelsNeeded;
  const int collected = std::min(cave.jewelsCollected, needed);
  const bool exitOpen = cave.jewelsCollected >= needed;
  auto isTarget = [&cave, exitOpen, waypoint](int cell) {
    if (waypoint >= 0) return cell == waypoint;
    uint8_t tile = cave.cells[cell].tile;
    return exitOpen ? tile == Exit : tile == Jewel;
  };
  int distance = WalkingDistance(cave, hero, false, isTarget);
  if (distance == kNoPath) distance = WalkingDistance(cave, hero, true, isTarget) + kNoPath / 2;
  if (waypoint >= 0 && hero == waypoint) distance = 0;
  result.score = waypointsReached * kWaypointWeight + collected * kCollectedWeight +
                 std::min(jewelsInCave, needed - collected) * kJewelInCaveWeight -
                 distance * kDistanceWeight;
  return result;
}

// A position of the search: the cave's play state and the waypoints reached on the way to it.
struct PlayState {
  CavePlayState play;
  int stage = 0;
};

void Save(const Cave& cave, int stage, PlayState& state) {
  state.play = cave.SavePlay();
  state.stage = stage;
}

void Restore(const PlayState& state, Cave& cave) {
  cave.RestorePlay(state.play);
}

// One tick of play from `state` with the request of `move`, into `cave`.
void PlayMove(const PlayState& state, char move, Cave& cave) {
  Restore(state, cave);
  cave.UpdateRequest(RequestOfMove(move));
  cave.Advance(1.0);
}

struct Candidate {
  long score;
  int parent;    // index in the current layer
  int move;      // index in kMoves
  int stage;     // waypoints reached
  int heroCell;  // -1 before the birth
};

// Picks the best `keep` candidates, but at first at most `perCell` with the hero in the same
// cell, so that one promising corner cannot fill the whole beam; places left over go to the
// best of the rest. `candidates` ends up holding the chosen ones.
void ChooseBeam(std::vector<Candidate>& candidates, size_t keep, size_t perCell) {
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.parent < b.parent || (a.parent == b.parent && a.move < b.move);
  });
  if (candidates.size() <= keep) return;
  std::vector<Candidate> chosen, rest;
  std::vector<size_t> perHeroCell(Cave::kRawGridSize + 1, 0);
  chosen.reserve(keep);
  for (const Candidate& candidate : candidates) {
    size_t& count = perHeroCell[candidate.heroCell + 1];
    if (chosen.size() < keep && count < perCell) {
      ++count;
      chosen.push_back(candidate);
    } else {
      rest.push_back(candidate);
    }
  }
  for (size_t i = 0; chosen.size() < keep && i < rest.size(); ++i) chosen.push_back(rest[i]);
  candidates.swap(chosen);
}

// The moves of the search: each layer remembers, per position, its parent and its move.
struct History {
  std::vector<std::vector<std::pair<int, char>>> layers;

  std::string PathTo(int layer, int index) const {
    std::string path;
    for (int l = layer; l >= 0; --l) {
      path.push_back(layers[l][index].second);
      index = layers[l][index].first;
    }
    std::reverse(path.begin(), path.end());
    return path;
  }
};

}  // namespace

bool ReplayReachesExit(Cave& cave, const std::string& moves) {
  for (char move : moves) {
    int request = RequestOfMove(move);
    if (request < 0) return false;
    cave.UpdateRequest(request);
    cave.Advance(1.0);
    if (cave.exitReached) return true;
  }
  return false;
}

SolveResult SolveCave(const Cave& start, uint32_t randomState, const SolveLimits& limits) {
  SolveResult result;
  Cave work = start;
  work.caveSetData.clear();  // play needs only the grid and the counters
  const int waypointCount = static_cast<int>(limits.waypoints.size());
  auto waypointAt = [&limits, waypointCount](int stage) {
    return stage < waypointCount ? limits.waypoints[stage] : -1;
  };

  std::vector<PlayState> layer(1), next;
  GameRandom::Seed(randomState);
  Save(work, 0, layer[0]);
  std::unordered_set<uint64_t> seen;
  seen.insert(PositionHash(work));
  History history;
  std::vector<Candidate> candidates;

  for (int tick = 0; tick < limits.maxTicks && !layer.empty(); ++tick) {
    result.layersSearched = tick + 1;
    candidates.clear();
    for (int parent = 0; parent < static_cast<int>(layer.size()); ++parent) {
      const PlayState& from = layer[parent];
      const bool heroBorn = std::any_of(from.play.cells.begin(), from.play.cells.end(),
                                        [](const CaveCell& cell) { return cell.tile == Tunko; });
      for (int m = 0; m < (heroBorn ? kMoveCount : 1); ++m) {
        PlayMove(from, kMoves[m], work);
        ++result.positions;
        if (work.exitReached) {
          result.found = true;
          result.moves = (tick == 0 ? std::string() : history.PathTo(tick - 1, parent)) + kMoves[m];
          return result;
        }
        const int stage = from.stage;
        const uint64_t hash = PositionHash(work);
        if (seen.count(hash ^ (uint64_t(stage) << 56)) != 0) continue;
        Assessment assessment = Assess(work, waypointAt(stage), stage);
        if (!assessment.heroAlive) continue;
        int newStage = stage;
        if (assessment.heroCell >= 0 && assessment.heroCell == waypointAt(stage)) {
          ++newStage;
          assessment = Assess(work, waypointAt(newStage), newStage);
        }
        if (!seen.insert(hash ^ (uint64_t(newStage) << 56)).second) continue;
        candidates.push_back({assessment.score, parent, m, newStage, assessment.heroCell});
      }
    }
    const size_t keep = std::min(candidates.size(), static_cast<size_t>(limits.beamWidth));
    ChooseBeam(candidates, keep, std::max<size_t>(4, keep / 25));
    next.resize(keep);
    history.layers.emplace_back();
    for (size_t k = 0; k < keep; ++k) {
      const Candidate& chosen = candidates[k];
      PlayMove(layer[chosen.parent], kMoves[chosen.move], work);
      Save(work, chosen.stage, next[k]);
      history.layers.back().emplace_back(chosen.parent, kMoves[chosen.move]);
    }
    layer.swap(next);
    if (keep > 0) result.bestMoves = history.PathTo(tick, 0);
  }
  return result;
}
