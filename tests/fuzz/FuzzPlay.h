// Shared by the cave fuzz targets: plays a cave the way the game frame does, with the keys of
// each frame taken from the fuzz input, so the rules meet every request and control key.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cave/Cave.h"

// Runs frames until `ticks` cave ticks have run (or four frames per tick have passed). Each
// frame reads two input bytes, cyclically from `data`: a key and its argument. The keys are
// the direction keys with or without snap, Insert (fill with jewels), F2 (a hero dropped on the
// cell the argument names) and the cave keys S, R, Return and Z; the exit starts the next cave
// as in the game. An empty input plays frames without keys.
void PlayFromInput(Cave& cave, const uint8_t* data, size_t size, int ticks);
