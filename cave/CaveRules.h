// Internal to the cave engine: the element handler table, filled once when a Cave is made,
// and the random roll that every new boulder gets.
#pragma once

#include "cave/Cave.h"

void FillHandlerTable(std::array<CellHandler, kHandlerSlotCount>& handlers);

// A boulder's starting roll: 0, 90, 180 or 270 degrees (360 when the draw is 32767), from one
// draw of the general-purpose generator.
double RandomBoulderAngle();
