// Storage of the general-purpose generator's state (seed 1 until someone seeds it).
#include "platform/core/GameRandom.h"

uint32_t GameRandom::state = 1;
