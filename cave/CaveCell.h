// One cell of the cave grid: the element, its per-tick flags, its motion into the cell and the
// fading ghost of what it overwrote. The renderer reads these; the rules write them.
#pragma once

#include <cstdint>

// Byte fields first, then the doubles, so a cell is 48 bytes with no holes between flags.
struct CaveCell {
  uint8_t tile = 0;         // element code (Element)
  uint8_t dir = 8;          // direction of the move that brought the element here, 8 when it did
                            // not move this tick; a creature's facing; a stage counter for
                            // Explosion, JewelExplosion and TunkoBirth (from 0)
  uint8_t born = 0;         // 1: has acted, or must not act, in the current tick
  uint8_t falling = 0;      // 1 while a boulder or jewel falls or rolls
  uint8_t landed = 0;       // 1: came to rest this tick (landed and falling clear at tick end)
  uint8_t clipped = 0;      // 1: has just come out below a MagicWall or a Slime
  uint8_t growing = 0;      // 1: just taken by a growing Amoeba or ExpandingWall
  uint8_t ghostTile = 0;    // element that was here when another moved in, or sinks into here
  uint8_t ghostDir = 8;     // direction the ghost moves while it fades; 8: no ghost
  uint8_t ghostEaten = 0;   // 1: the ghost is what the mover overwrote (earth, exit, magic wall);
                            // 0: a boulder or jewel sinking into a MagicWall or through a Slime
  double angle = 0.0;       // degrees: a boulder's roll, a jewel's spin
  double shift = 0.0;       // cells: -1.0 just moved in along `dir`, rising to 0.0 in one tick
  double ghostShift = 0.0;  // cells: -1.0 when the ghost is made, rising to 0.0 in one tick
  double ghostAngle = 0.0;  // degrees: the ghost's rotation, copied from what it shows

  bool operator==(const CaveCell&) const = default;
};
