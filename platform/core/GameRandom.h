// The game's general-purpose random generator: a linear congruential generator whose
// sequence is fixed, so that a game replays bit for bit from a seed on every machine.
#pragma once

#include <cstdint>

class GameRandom {
 public:
  static constexpr int kMax = 32767;  // Next() returns 0 .. kMax

  static void Seed(uint32_t seed) { state = seed; }
  static int Next() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  }
  static uint32_t State() { return state; }  // for tools that save and restore a run

 private:
  static uint32_t state;
};
