// What happened in the cave during one tick, as data: the rules add an event with its cell as
// they act, and the layers above decide what a player hears or sees of it.
#pragma once

#include <array>
#include <cstdint>

enum class CaveEventKind : uint8_t {
  BoulderLanded,
  JewelLanded,
  JewelCollected,
  EarthDug,
  BoulderPushed,
  Explosion,
  JewelExplosion,
  MagicWallTurned,   // a boulder came out as a jewel, or a jewel as a boulder
  AmoebaToJewels,    // the enclosed amoeba; one event for the whole amoeba
  AmoebaToBoulders,  // the amoeba at its limit; one event for the whole amoeba
  SlimePassed,
  ExitOpened,  // the tick on which the jewels collected reach the number needed
  HeroBorn,    // the entrance opens and the birth begins
  HeroKilled,
  CaveLeft,  // through the exit
  // Arcade only: the cave time drops to each of its last ten units, and runs out.
  TimeRunningOut,
  OutOfTime,  // every Tunko, birth and entrance explodes; not when the exit is reached
};
constexpr int kCaveEventKindCount = 17;

struct CaveEvent {
  CaveEventKind kind;
  int32_t cell;  // linear cell index, row * width + column
};

// The events of one tick in the order they happened. A fixed capacity keeps the cave a plain
// value; a tick with more events than that (only the debug fill makes one) keeps the first ones.
struct CaveEventList {
  static constexpr int kCapacity = 128;

  void Clear() { count = 0; }
  void Add(CaveEventKind kind, int cell) {
    if (count < kCapacity) items[count++] = CaveEvent{kind, cell};
  }
  int Count(CaveEventKind kind) const {
    int n = 0;
    for (const CaveEvent& event : *this) n += event.kind == kind ? 1 : 0;
    return n;
  }
  const CaveEvent* begin() const { return items.data(); }
  const CaveEvent* end() const { return items.data() + count; }
  int size() const { return count; }
  bool empty() const { return count == 0; }

  std::array<CaveEvent, kCapacity> items{};
  int count = 0;
};
